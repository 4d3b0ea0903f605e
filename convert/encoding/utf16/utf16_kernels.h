// UTF-16 to UTF-8 many code units at a time, for the decoder's runs of
// units that are not surrogates.
#pragma once

#include <cstddef>

#include "encoding_kernels.h"
#include "instruction_sets.h"

struct Utf16Run {
  std::size_t read;     // bytes of whole code units taken
  std::size_t written;  // bytes of UTF-8 they make
};

// The SIMD kernels take blocks of this many bytes, eight code units.
inline constexpr std::size_t kUtf16Block = 16;

// Converts the code units from the start of units[0, size), in whole
// blocks, up to the first block that holds a surrogate or the text's last
// bytes, and writes their UTF-8 form to out, which has room for 3 bytes a
// unit and 8 more: a kernel's stores of whole registers reach up to 4 bytes
// past the 3 a unit. A null out only measures the form. The scalar kernel
// takes nothing: the decoder's own loop is the reference.
Utf16Run ConvertUtf16Units(const unsigned char* units, std::size_t size, bool bigEndian, char* out,
                           EncodingKernel kernel);

#if defined(TESSARY_SSE2_KERNELS)
Utf16Run ConvertUtf16UnitsSse2(const unsigned char* units, std::size_t size, bool bigEndian, char* out);
#if defined(TESSARY_X86_KERNELS)
Utf16Run ConvertUtf16UnitsSsse3(const unsigned char* units, std::size_t size, bool bigEndian, char* out);
Utf16Run ConvertUtf16UnitsAvx2(const unsigned char* units, std::size_t size, bool bigEndian, char* out);
#endif
#endif
