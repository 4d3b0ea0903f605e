#include "encoding_kernels.h"

bool EncodingKernelAvailable(EncodingKernel kernel) {
  switch (kernel) {
    case EncodingKernel::Scalar: return true;
#if defined(__SSE2__)
    // WebAssembly maps the SSE2 intrinsics onto its own SIMD and has no
    // processor to ask about the others.
    case EncodingKernel::Sse2: return true;
#if defined(__i386__) || defined(__x86_64__)
    case EncodingKernel::Ssse3: __builtin_cpu_init(); return __builtin_cpu_supports("ssse3");
    case EncodingKernel::Avx2: __builtin_cpu_init(); return __builtin_cpu_supports("avx2");
#endif
#endif
    default: return false;
  }
}

EncodingKernel BestEncodingKernel() {
  // The kernels are listed slowest first.
  static const EncodingKernel best = [] {
    EncodingKernel fastest = EncodingKernel::Scalar;
    for (const EncodingKernel kernel : kEncodingKernels) {
      if (EncodingKernelAvailable(kernel)) fastest = kernel;
    }
    return fastest;
  }();
  return best;
}

const char* EncodingKernelName(EncodingKernel kernel) {
  switch (kernel) {
    case EncodingKernel::Scalar: return "scalar";
    case EncodingKernel::Sse2: return "sse2";
    case EncodingKernel::Ssse3: return "ssse3";
    case EncodingKernel::Avx2: return "avx2";
  }
  return "";
}
