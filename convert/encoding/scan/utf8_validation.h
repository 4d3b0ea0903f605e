// How far a text is well-formed UTF-8, found many bytes at a time, so that
// the scanner's byte-by-byte judgement only meets what is unusual.
#pragma once

#include <cstddef>

#include "encoding_kernels.h"
#include "instruction_sets.h"

struct Utf8Prefix {
  std::size_t size;       // bytes that are whole, well-formed characters
  std::size_t sequences;  // how many of them take two to four bytes
};

// A SIMD kernel's prefix ends less than this before the text's first
// ill-formed or unfinished character, or before its end.
inline constexpr std::size_t kUtf8PrefixSlack = 64 + 3;

// A prefix of text[0, size) made of whole, well-formed characters, the text
// taken to start a character. The scalar kernel gives none: the scanner's
// own loop is the reference.
Utf8Prefix ValidUtf8Prefix(const unsigned char* text, std::size_t size, EncodingKernel kernel);

#if defined(TESSARY_SSE2_KERNELS)
Utf8Prefix ValidUtf8PrefixSse2(const unsigned char* text, std::size_t size);
#if defined(TESSARY_X86_KERNELS)
Utf8Prefix ValidUtf8PrefixSsse3(const unsigned char* text, std::size_t size);
Utf8Prefix ValidUtf8PrefixAvx2(const unsigned char* text, std::size_t size);
#endif
#endif
