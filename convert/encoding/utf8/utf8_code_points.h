// UTF-8 code points one at a time, for the decoder and for page titles.
#pragma once

#include <cstddef>
#include <string>

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Writes the UTF-8 form of a code point (at most 4 bytes); gives its length.
inline std::size_t EncodeUtf8(char32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

// The length of the sequence a lead byte opens and the range its second byte
// must lie in, which rules out overlong forms, surrogates and code points past
// U+10FFFF; length 0: not a lead byte.
struct Utf8Lead {
  int length;
  unsigned char low, high;
};

constexpr Utf8Lead Utf8LeadOfByte(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

struct Utf8LeadTable {
  Utf8Lead entries[256];
  constexpr Utf8LeadTable() : entries() {
    for (int b = 0; b < 256; ++b) entries[b] = Utf8LeadOfByte(static_cast<unsigned char>(b));
  }
};
inline constexpr Utf8LeadTable kUtf8Leads;

inline Utf8Lead Utf8LeadOf(unsigned char b) { return kUtf8Leads.entries[b]; }

// The code points of a UTF-8 text; each ill-formed sequence becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
