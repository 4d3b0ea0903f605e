// What the SSE2 and SSSE3 kernels of ConvertUtf16Units share: the loop over
// blocks of eight code units and the UTF-8 forms of four units at a time.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "utf16_kernels.h"

// Internal to each kernel's file: the files are compiled for different
// processors, so no function here may be shared between them.
namespace {

__m128i Set16(int value) { return _mm_set1_epi16(static_cast<short>(value)); }
__m128i Set32(int value) { return _mm_set1_epi32(value); }

// Eight code units in 16-bit lanes, whatever their byte order.
template <bool kBigEndian>
__m128i LoadUnits(const unsigned char* at) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  if constexpr (kBigEndian) return _mm_or_si128(_mm_slli_epi16(bytes, 8), _mm_srli_epi16(bytes, 8));
  return bytes;
}

// All bits set in the lanes whose unit has no bit in mask.
__m128i NoBitOf(__m128i units, int mask) {
  return _mm_cmpeq_epi16(_mm_and_si128(units, Set16(mask)), _mm_setzero_si128());
}

bool AnySurrogate(__m128i units) {
  return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, Set16(0xF800)), Set16(0xD800))) != 0;
}

// The bytes a unit's UTF-8 form has beyond the first: 0 to 2 in each lane.
__m128i ExtraBytes(__m128i units) {
  return _mm_add_epi16(_mm_add_epi16(NoBitOf(units, 0xFF80), NoBitOf(units, 0xF800)), Set16(2));
}

// The sum of eight 16-bit lanes.
std::size_t LaneSum(__m128i lanes) {
  const __m128i pairs = _mm_madd_epi16(lanes, Set16(1));
  const __m128i halves = _mm_add_epi32(pairs, _mm_shuffle_epi32(pairs, _MM_SHUFFLE(1, 0, 3, 2)));
  const __m128i sum = _mm_add_epi32(halves, _mm_shuffle_epi32(halves, _MM_SHUFFLE(2, 3, 0, 1)));
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(sum));
}

// The UTF-8 forms of four code points below U+10000 in 32-bit lanes, their
// first byte lowest, and the masks of those that take one byte and of those
// that take at most two.
struct Utf8Words {
  __m128i bytes, ascii, short_;
};

Utf8Words Utf8WordsOf(__m128i points) {
  const __m128i last = _mm_or_si128(_mm_and_si128(points, Set32(0x3F)), Set32(0x80));
  const __m128i middle = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(points, 6), Set32(0x3F)), Set32(0x80));
  const __m128i two = _mm_or_si128(_mm_or_si128(_mm_srli_epi32(points, 6), Set32(0xC0)), _mm_slli_epi32(last, 8));
  const __m128i three = _mm_or_si128(_mm_or_si128(_mm_srli_epi32(points, 12), Set32(0xE0)),
                                     _mm_or_si128(_mm_slli_epi32(middle, 8), _mm_slli_epi32(last, 16)));
  const __m128i ascii = _mm_cmplt_epi32(points, Set32(0x80));
  const __m128i short_ = _mm_cmplt_epi32(points, Set32(0x800));
  const __m128i upToTwo = _mm_or_si128(_mm_and_si128(ascii, points), _mm_andnot_si128(ascii, two));
  return {_mm_or_si128(_mm_and_si128(short_, upToTwo), _mm_andnot_si128(short_, three)), ascii, short_};
}

// Units provides Write(units, out) for a block of units that are not
// surrogates and not all ASCII, giving the end of what it wrote.
template <typename Units, bool kWrite, bool kBigEndian>
Utf16Run ConvertBlocks(const unsigned char* units, std::size_t size, char* out) {
  std::size_t i = 0;
  char* at = out;
  // Measuring adds each block's extra bytes in 16-bit lanes, which hold
  // the sum of 16383 blocks at most.
  constexpr std::size_t kLaneBlocks = 16383;
  std::size_t extra = 0;
  __m128i lanes = _mm_setzero_si128();
  std::size_t laneBlocks = 0;
  for (; i + kUtf16Block <= size; i += kUtf16Block) {
    const __m128i block = LoadUnits<kBigEndian>(units + i);
    if (AnySurrogate(block)) break;
    if constexpr (!kWrite) {
      lanes = _mm_add_epi16(lanes, ExtraBytes(block));
      if (++laneBlocks == kLaneBlocks) {
        extra += LaneSum(lanes);
        lanes = _mm_setzero_si128();
        laneBlocks = 0;
      }
    } else if (_mm_movemask_epi8(NoBitOf(block, 0xFF80)) == 0xFFFF) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(at), _mm_packus_epi16(block, block));
      at += 8;
    } else {
      at = Units::Write(block, at);
    }
  }
  if constexpr (kWrite) return {i, static_cast<std::size_t>(at - out)};
  return {i, i / 2 + extra + LaneSum(lanes)};
}

template <typename Units>
Utf16Run ConvertUnits(const unsigned char* units, std::size_t size, bool bigEndian, char* out) {
  if (out == nullptr) {
    return bigEndian ? ConvertBlocks<Units, false, true>(units, size, out)
                     : ConvertBlocks<Units, false, false>(units, size, out);
  }
  return bigEndian ? ConvertBlocks<Units, true, true>(units, size, out)
                   : ConvertBlocks<Units, true, false>(units, size, out);
}

}  // namespace
