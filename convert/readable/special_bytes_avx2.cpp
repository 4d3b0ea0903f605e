// The AVX2 kernel's function, for the loops that call it.
#include "special_bytes.h"

#if defined(TESSARY_X86_KERNELS)

#include "special_bytes_avx2.h"

SpecialBytes FindSpecialBytesAvx2(const unsigned char* block, unsigned char before, bool highBytes) {
  return SpecialBytesAvx2(block, before, highBytes);
}

#endif
