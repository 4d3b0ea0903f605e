// The AVX2 kernel of ConvertUtf16Units: sixteen units at a time, the forms
// of each half packed with a shuffle of its own; the block that holds a
// surrogate and the last bytes go to the eight-unit loop, which stops where
// the other kernels stop. This file alone is compiled for AVX2; it runs
// only where the processor has it.
#include "utf16_kernels.h"

#if defined(__AVX2__)

#include <immintrin.h>

#include "utf16_shuffle_units.h"

namespace {

constexpr std::size_t kWideBlock = 2 * kUtf16Block;

__m256i Wide16(int value) { return _mm256_set1_epi16(static_cast<short>(value)); }

template <bool kBigEndian>
__m256i LoadWideUnits(const unsigned char* at) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  if constexpr (kBigEndian) return _mm256_or_si256(_mm256_slli_epi16(bytes, 8), _mm256_srli_epi16(bytes, 8));
  return bytes;
}

// All bits set in the lanes whose unit has no bit in mask.
__m256i WideNoBitOf(__m256i units, int mask) {
  return _mm256_cmpeq_epi16(_mm256_and_si256(units, Wide16(mask)), _mm256_setzero_si256());
}

bool AllSet(__m256i lanes) { return _mm256_movemask_epi8(lanes) == -1; }

void Store(char* out, __m128i bytes) { _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes); }

// Writes sixteen units that are not surrogates; gives the end of what it wrote.
char* WriteWide(__m256i units, char* out) {
  const __m256i ascii = WideNoBitOf(units, 0xFF80);
  if (AllSet(ascii)) {
    // Each lane packs its eight units twice: the two lanes' first copies.
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(units, units), _MM_SHUFFLE(3, 1, 2, 0));
    Store(out, _mm256_castsi256_si128(packed));
    return out + 16;
  }
  if (AllSet(WideNoBitOf(units, 0xF800))) {
    // Every form has one or two bytes: each half as the SSSE3 kernel packs it.
    const __m256i last = _mm256_slli_epi16(_mm256_and_si256(units, Wide16(0x3F)), 8);
    const __m256i two = _mm256_or_si256(_mm256_or_si256(_mm256_srli_epi16(units, 6), last), Wide16(0x80C0));
    const __m256i pairs = _mm256_or_si256(_mm256_and_si256(ascii, units), _mm256_andnot_si256(ascii, two));
    const auto oneByte = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_packs_epi16(ascii, ascii)));
    const Shuffle& low = kPairShuffles.entries[~oneByte & 0xFF];
    const Shuffle& high = kPairShuffles.entries[~oneByte >> 16 & 0xFF];
    const __m256i bytes =
        _mm256_shuffle_epi8(pairs, _mm256_inserti128_si256(_mm256_castsi128_si256(ShuffleOf(low)), ShuffleOf(high), 1));
    Store(out, _mm256_castsi256_si128(bytes));
    Store(out + low.length, _mm256_extracti128_si256(bytes, 1));
    return out + low.length + high.length;
  }
  out = ShuffleUnits::Write(_mm256_castsi256_si128(units), out);
  return ShuffleUnits::Write(_mm256_extracti128_si256(units, 1), out);
}

template <bool kWrite, bool kBigEndian>
Utf16Run ConvertWideBlocks(const unsigned char* units, std::size_t size, char* out) {
  std::size_t i = 0;
  char* at = out;
  // Measuring adds each block's extra bytes (0 to 2 a unit) in 16-bit
  // lanes, which hold the sum of 16383 blocks at most.
  constexpr std::size_t kLaneBlocks = 16383;
  std::size_t extra = 0;
  __m256i lanes = _mm256_setzero_si256();
  std::size_t laneBlocks = 0;
  const auto laneSum = [](__m256i wide) {
    return LaneSum(_mm256_castsi256_si128(wide)) + LaneSum(_mm256_extracti128_si256(wide, 1));
  };
  for (; i + kWideBlock <= size; i += kWideBlock) {
    const __m256i block = LoadWideUnits<kBigEndian>(units + i);
    if (!_mm256_testz_si256(_mm256_cmpeq_epi16(_mm256_and_si256(block, Wide16(0xF800)), Wide16(0xD800)),
                            _mm256_cmpeq_epi16(block, block))) {
      break;
    }
    if constexpr (kWrite) {
      at = WriteWide(block, at);
    } else {
      lanes = _mm256_add_epi16(
          lanes, _mm256_add_epi16(_mm256_add_epi16(WideNoBitOf(block, 0xFF80), WideNoBitOf(block, 0xF800)), Wide16(2)));
      if (++laneBlocks == kLaneBlocks) {
        extra += laneSum(lanes);
        lanes = _mm256_setzero_si256();
        laneBlocks = 0;
      }
    }
  }
  const std::size_t written = kWrite ? static_cast<std::size_t>(at - out) : i / 2 + extra + laneSum(lanes);
  const Utf16Run rest = ConvertBlocks<ShuffleUnits, kWrite, kBigEndian>(units + i, size - i, at);
  return {i + rest.read, written + rest.written};
}

}  // namespace

Utf16Run ConvertUtf16UnitsAvx2(const unsigned char* units, std::size_t size, bool bigEndian, char* out) {
  if (out == nullptr) {
    return bigEndian ? ConvertWideBlocks<false, true>(units, size, out) : ConvertWideBlocks<false, false>(units, size, out);
  }
  return bigEndian ? ConvertWideBlocks<true, true>(units, size, out) : ConvertWideBlocks<true, false>(units, size, out);
}

#endif
