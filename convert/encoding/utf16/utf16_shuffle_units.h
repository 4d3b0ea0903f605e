// The SSSE3 way of writing the UTF-8 forms of eight code units, which the
// AVX2 kernel shares: the forms are worked out in registers and packed
// together with one byte shuffle, from a table indexed by which forms are
// how long. Only files compiled for SSSE3 or more include it.
#pragma once

#include <tmmintrin.h>

#include "utf16_kernel_loop.h"

// Internal to each kernel's file, as the loop's header is.
namespace {

struct Shuffle {
  unsigned char bytes[16];
  unsigned char length;
};

// For eight two-byte lanes: bit k of the index says lane k's form has two
// bytes, not one.
struct PairShuffles {
  Shuffle entries[256];
  constexpr PairShuffles() : entries() {
    for (unsigned index = 0; index < 256; ++index) {
      Shuffle& entry = entries[index];
      for (auto& byte : entry.bytes) byte = 0x80;
      unsigned char length = 0;
      for (unsigned k = 0; k < 8; ++k) {
        entry.bytes[length++] = static_cast<unsigned char>(2 * k);
        if (index >> k & 1) entry.bytes[length++] = static_cast<unsigned char>(2 * k + 1);
      }
      entry.length = length;
    }
  }
};
constexpr PairShuffles kPairShuffles;

// For four four-byte lanes: bit k of the index says lane k's form has one
// byte, bit 4 + k that it has at most two.
struct WordShuffles {
  Shuffle entries[256];
  constexpr WordShuffles() : entries() {
    for (unsigned index = 0; index < 256; ++index) {
      Shuffle& entry = entries[index];
      for (auto& byte : entry.bytes) byte = 0x80;
      unsigned char length = 0;
      for (unsigned k = 0; k < 4; ++k) {
        const unsigned bytes = index >> k & 1 ? 1 : index >> (4 + k) & 1 ? 2 : 3;
        for (unsigned b = 0; b < bytes; ++b) entry.bytes[length++] = static_cast<unsigned char>(4 * k + b);
      }
      entry.length = length;
    }
  }
};
constexpr WordShuffles kWordShuffles;

// The UTF-8 forms of eight units below U+0800 in 16-bit lanes, first byte
// lowest; a one-byte form has a zero above it.
__m128i Utf8PairsOf(__m128i units, __m128i ascii) {
  const __m128i last = _mm_slli_epi16(_mm_and_si128(units, Set16(0x3F)), 8);
  const __m128i two = _mm_or_si128(_mm_or_si128(_mm_srli_epi16(units, 6), last), Set16(0x80C0));
  return _mm_or_si128(_mm_and_si128(ascii, units), _mm_andnot_si128(ascii, two));
}

__m128i ShuffleOf(const Shuffle& entry) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(entry.bytes)); }

class ShuffleUnits {
 public:
  static char* Write(__m128i units, char* out) {
    const __m128i ascii = NoBitOf(units, 0xFF80);
    if (_mm_movemask_epi8(NoBitOf(units, 0xF800)) == 0xFFFF) {
      // Every form has one or two bytes: the letters of most alphabets.
      const unsigned index = ~_mm_movemask_epi8(_mm_packs_epi16(ascii, ascii)) & 0xFF;
      const Shuffle& entry = kPairShuffles.entries[index];
      Store(out, _mm_shuffle_epi8(Utf8PairsOf(units, ascii), ShuffleOf(entry)));
      return out + entry.length;
    }
    out = WriteWords(_mm_unpacklo_epi16(units, _mm_setzero_si128()), out);
    return WriteWords(_mm_unpackhi_epi16(units, _mm_setzero_si128()), out);
  }

 private:
  static void Store(char* out, __m128i bytes) { _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes); }

  static char* WriteWords(__m128i points, char* out) {
    const Utf8Words words = Utf8WordsOf(points);
    const unsigned index = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(words.ascii)) |
                                                 _mm_movemask_ps(_mm_castsi128_ps(words.short_)) << 4);
    const Shuffle& entry = kWordShuffles.entries[index];
    Store(out, _mm_shuffle_epi8(words.bytes, ShuffleOf(entry)));
    return out + entry.length;
  }
};

}  // namespace
