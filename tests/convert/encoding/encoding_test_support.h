// For the encoding tests: Unicode's definitions written out plainly, to
// compare the fast code with, and random texts cut into random pieces.
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "encoding_kernels.h"
#include "utf8_validation.h"

// The kernels this build has on this processor, the scalar one first.
std::vector<EncodingKernel> AvailableEncodingKernels();

// The length of the longest prefix of bytes that is well-formed UTF-8: each
// sequence decoded to its value, then checked for the shortest form, the
// range and surrogates.
std::size_t ReferenceUtf8ValidPrefix(const std::string& bytes);
inline bool ReferenceUtf8Valid(const std::string& bytes) { return ReferenceUtf8ValidPrefix(bytes) == bytes.size(); }

// What ValidUtf8Prefix gave for text with kernel, if it breaks a promise:
// whole well-formed characters, not past the first ill-formed or unfinished
// one and, for a SIMD kernel, not far before it, ASCII as it says. Empty
// when it keeps them all.
std::string Utf8PrefixFault(const std::string& text, EncodingKernel kernel);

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
