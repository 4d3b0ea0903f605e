// The SIMD instruction sets kernels are written for, and which of them this
// build has and this processor runs. Kernel families choose here, and never
// ask the processor themselves.
#pragma once

#include <cstddef>

// SSE2 kernels are built for x86 and for WebAssembly, which maps the SSE2
// intrinsics onto its own SIMD; kernels for later sets for x86 alone, whose
// processors are asked whether they have them.
#if defined(__SSE2__)
#define TESSARY_SSE2_KERNELS
#if defined(__i386__) || defined(__x86_64__)
#define TESSARY_X86_KERNELS
#endif
#endif

// Each set holds the ones before it.
enum class InstructionSet { None, Sse2, Ssse3, Avx2 };

// Whether this build has kernels for the set and this processor runs them.
// The processor is asked once, the first time.
bool InstructionSetRuns(InstructionSet set);

// The fastest kernel of a family that runs here: kernels lists them slowest
// first, and needs(kernel) gives the set each needs.
template <typename Kernel, std::size_t kCount, typename Needs>
Kernel FastestKernel(const Kernel (&kernels)[kCount], Needs needs) {
  Kernel fastest = kernels[0];
  for (const Kernel kernel : kernels) {
    if (InstructionSetRuns(needs(kernel))) fastest = kernel;
  }
  return fastest;
}
