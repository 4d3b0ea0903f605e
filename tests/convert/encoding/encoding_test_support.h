// For the encoding tests: Unicode's definitions written out plainly, to
// compare the fast code with, and random texts cut into random pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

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
