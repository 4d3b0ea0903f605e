// For the encoding tests: Unicode's definitions written out plainly, to
// compare the fast code with, and random texts cut into random pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "encoding_kernels.h"
#include "text_encoding.h"
#include "utf8_validation.h"

// The kernels this build has on this processor, the scalar one first.
std::vector<EncodingKernel> AvailableEncodingKernels();

// The well-formed multi-byte sequences in bytes and the invalid ones, each
// the longest start of a well-formed sequence (or a lone byte) that does not
// go on, as Unicode's table of well-formed sequences has them.
struct Utf8Counts {
  std::uint64_t sequences = 0;
  std::uint64_t invalid = 0;
  bool operator==(const Utf8Counts&) const = default;
};
Utf8Counts ReferenceUtf8Counts(const std::string& bytes);
inline void PrintTo(const Utf8Counts& counts, std::ostream* os) {
  *os << "{" << counts.sequences << " sequences, " << counts.invalid << " invalid}";
}

// The length of the longest prefix of bytes that is well-formed UTF-8.
std::size_t ReferenceUtf8ValidPrefix(const std::string& bytes);
inline bool ReferenceUtf8Valid(const std::string& bytes) { return ReferenceUtf8ValidPrefix(bytes) == bytes.size(); }

// What ValidUtf8Prefix gave for text with kernel, if it breaks a promise:
// whole well-formed characters, not past the first ill-formed or unfinished
// one and, for a SIMD kernel, not far before it, with the count of its
// multi-byte characters. Empty when it keeps them all.
std::string Utf8PrefixFault(const std::string& text, EncodingKernel kernel);

// What the encoding scanner should say of a whole text.
struct ScanVerdict {
  TextEncoding encoding;
  std::size_t bomSize;
  std::uint64_t textSize;
  bool operator==(const ScanVerdict&) const = default;
};
inline void PrintTo(const ScanVerdict& v, std::ostream* os) {
  *os << "{encoding " << static_cast<int>(v.encoding) << ", BOM " << v.bomSize << ", text " << v.textSize << "}";
}

// The verdict of the definitions: a UTF-16 or UTF-8 BOM decides; otherwise
// no byte of 0x80 or more is ASCII, UTF-8 with at most one invalid sequence
// per kSequencesPerInvalid well-formed ones is UTF-8, the rest is in the
// legacy code page.
ScanVerdict ReferenceScan(const std::string& text);

// UTF-16 bytes (no BOM) in UTF-8; each lone surrogate and a trailing odd
// byte become U+FFFD.
std::string ReferenceUtf16ToUtf8(const std::string& bytes, bool bigEndian);

std::string Utf8OfCodePoint(char32_t c);

// A text cut at random places: pieces of 0 to a few bytes, and now and then
// a long one.
std::vector<std::string> RandomPieces(const std::string& text, std::mt19937& random);

// Random bytes drawn mostly from runs of ASCII, characters of every UTF-8
// length and stray bytes, to meet every path of a scanner.
std::string RandomMixedText(std::mt19937& random);
