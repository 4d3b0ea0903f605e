/*
 * Sends a run of units to the kernel the caller names, without checking here that the processor
 * can run it.
 */
#include "utf16_kernels.h"

Utf16Run ConvertUtf16Units(const unsigned char* units, std::size_t size, bool bigEndian, char* out,
                           EncodingKernel kernel) {
  switch (kernel) {
#if defined(TESSARY_SSE2_KERNELS)
#if defined(TESSARY_X86_KERNELS)
    case EncodingKernel::Avx2: return ConvertUtf16UnitsAvx2(units, size, bigEndian, out);
    case EncodingKernel::Ssse3: return ConvertUtf16UnitsSsse3(units, size, bigEndian, out);
#endif
    case EncodingKernel::Sse2: return ConvertUtf16UnitsSse2(units, size, bigEndian, out);
#endif
    // A kernel compiled out takes nothing either.
    default: return {0, 0};
  }
}
