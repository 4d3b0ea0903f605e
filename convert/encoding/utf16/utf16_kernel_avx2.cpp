// The AVX2 kernel of ConvertUtf16Units: sixteen units at a time (measuring,
// two such blocks), the forms of each half packed with a shuffle of its
// own; the block that holds a surrogate and the last bytes go to the
// eight-unit loop, which stops where the other kernels stop. This file
// alone is compiled for AVX2; it runs only where the processor has it.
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

// Writes sixteen units that are not surrogates, whose top five bits are
// top; gives the end of what it wrote.
char* WriteWide(__m256i units, __m256i top, char* out) {
  const __m256i ascii = WideNoBitOf(units, 0xFF80);
  if (AllSet(ascii)) {
    // Each lane packs its eight units twice: the two lanes' first copies.
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(units, units), _MM_SHUFFLE(3, 1, 2, 0));
    Store(out, _mm256_castsi256_si128(packed));
    return out + 16;
  }
  if (AllSet(_mm256_cmpeq_epi16(top, _mm256_setzero_si256()))) {
    // Every form has one or two bytes: each half as the SSSE3 kernel packs it.
    const __m256i last = _mm256_slli_epi16(_mm256_and_si256(units, Wide16(0x3F)), 8);
    const __m256i two = _mm256_or_si256(_mm256_or_si256(_mm256_srli_epi16(units, 6), last), Wide16(0x80C0));
    const __m256i pairs = _mm256_blendv_epi8(two, units, ascii);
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

// A unit's top five bits, which tell a surrogate and a form of three bytes.
__m256i TopBits(__m256i units) { return _mm256_and_si256(units, Wide16(0xF800)); }

// All bits set in the lanes whose unit is a surrogate.
__m256i SurrogateLanes(__m256i units) { return _mm256_cmpeq_epi16(TopBits(units), Wide16(0xD800)); }

bool AnySet(__m256i lanes) { return !_mm256_testz_si256(lanes, lanes); }

// The length of the UTF-8 form of the units from the start, in blocks of
// sixteen up to the first pair of blocks that holds a surrogate, two blocks
// a turn. Each lane counts the bytes its units' forms lack of three (the
// masks of the units that need no second and no third byte, which are -1):
// at most 4 a turn, and LaneSum adds lanes of up to 32767.
template <bool kBigEndian>
Utf16Run MeasureWideBlocks(const unsigned char* units, std::size_t size) {
  constexpr std::size_t kLaneTurns = 8191;
  std::size_t i = 0, lacking = 0, turns = 0;
  __m256i lanes = _mm256_setzero_si256();
  const auto count = [&lanes](__m256i block) {
    lanes = _mm256_sub_epi16(_mm256_sub_epi16(lanes, WideNoBitOf(block, 0xFF80)), WideNoBitOf(block, 0xF800));
  };
  const auto drain = [&] {
    lacking += LaneSum(_mm256_castsi256_si128(lanes)) + LaneSum(_mm256_extracti128_si256(lanes, 1));
    lanes = _mm256_setzero_si256();
    turns = 0;
  };
  for (; i + 2 * kWideBlock <= size; i += 2 * kWideBlock) {
    const __m256i first = LoadWideUnits<kBigEndian>(units + i);
    const __m256i second = LoadWideUnits<kBigEndian>(units + i + kWideBlock);
    if (AnySet(_mm256_or_si256(SurrogateLanes(first), SurrogateLanes(second)))) break;
    count(first);
    count(second);
    if (++turns == kLaneTurns) drain();
  }
  drain();
  return {i, i / 2 * 3 - lacking};
}

template <bool kWrite, bool kBigEndian>
Utf16Run ConvertWideBlocks(const unsigned char* units, std::size_t size, char* out) {
  std::size_t i = 0;
  char* at = out;
  std::size_t written = 0;
  if constexpr (kWrite) {
    for (; i + kWideBlock <= size; i += kWideBlock) {
      const __m256i block = LoadWideUnits<kBigEndian>(units + i);
      const __m256i top = TopBits(block);
      if (AnySet(_mm256_cmpeq_epi16(top, Wide16(0xD800)))) break;
      at = WriteWide(block, top, at);
    }
    written = static_cast<std::size_t>(at - out);
  } else {
    const Utf16Run measured = MeasureWideBlocks<kBigEndian>(units, size);
    i = measured.read;
    written = measured.written;
  }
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
