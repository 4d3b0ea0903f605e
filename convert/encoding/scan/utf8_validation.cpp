/*
 * Hands the text to the kernel the caller names, which must be one the processor can run.
 */
#include "utf8_validation.h"

Utf8Prefix ValidUtf8Prefix(const unsigned char* text, std::size_t size, EncodingKernel kernel) {
  switch (kernel) {
#if defined(TESSARY_SSE2_KERNELS)
#if defined(TESSARY_X86_KERNELS)
    case EncodingKernel::Avx2: return ValidUtf8PrefixAvx2(text, size);
    case EncodingKernel::Ssse3: return ValidUtf8PrefixSsse3(text, size);
#endif
    case EncodingKernel::Sse2: return ValidUtf8PrefixSse2(text, size);
#endif
    // Scalar, like a kernel left out of the build, vouches for no bytes.
    default: return {0, 0};
  }
}
