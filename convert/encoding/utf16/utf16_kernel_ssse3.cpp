// The SSSE3 kernel of ConvertUtf16Units: eight units at a time, their
// forms packed with one byte shuffle (utf16_shuffle_units.h). This file
// alone is compiled for SSSE3; it runs only where the processor has it.
#include "utf16_kernels.h"

#if defined(__SSSE3__)

#include "utf16_shuffle_units.h"

Utf16Run ConvertUtf16UnitsSsse3(const unsigned char* units, std::size_t size, bool bigEndian, char* out) {
  return ConvertUnits<ShuffleUnits>(units, size, bigEndian, out);
}

#endif
