#include "utf16_kernels.h"

Utf16Run ConvertUtf16Units(const unsigned char* units, std::size_t size, bool bigEndian, char* out,
                           EncodingKernel kernel) {
  switch (kernel) {
#if defined(TESSARY_SSE2_KERNELS)
#if defined(TESSARY_X86_KERNELS)
    // The SSSE3 kernel serves processors with AVX2 too.
    case EncodingKernel::Avx2:
    case EncodingKernel::Ssse3: return ConvertUtf16UnitsSsse3(units, size, bigEndian, out);
#endif
    case EncodingKernel::Sse2: return ConvertUtf16UnitsSse2(units, size, bigEndian, out);
#endif
    default: return {0, 0};
  }
}
