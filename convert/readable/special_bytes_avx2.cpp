// The AVX2 kernel: 32 bytes at a time, each sorted by two table lookups, on
// its low and its high nibble, whose bits agree only for the bytes of a kind.
#include "special_bytes.h"

#if defined(TESSARY_X86_KERNELS)

#include <immintrin.h>

#include <cstdint>

namespace {

// The kinds, each of one rectangle of low and high nibbles.
constexpr char kControls = 0x01;    // high 0: NUL, backspace, line feed, carriage return
constexpr char kEscape = 0x02;      // high 1: ESC
constexpr char kAmpersand = 0x04;   // high 2: '&'
constexpr char kAngles = 0x08;      // high 3: '<' and '>'
constexpr char kColon = 0x10;       // high 3: ':'
constexpr char kLetterO = 0x20;     // high 4 and 6: 'O' and 'o'
constexpr char kLettersPS = 0x40;   // high 5 and 7: 'P', 'S', 'p' and 's'

__m256i Load(const unsigned char* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }

std::uint64_t Bits(__m256i found, int shift) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(found))} << shift;
}

// Whether any of kinds' bits is set, in each byte's top bit.
__m256i Any(__m256i sorted, char kinds) {
  return _mm256_adds_epu8(_mm256_and_si256(sorted, _mm256_set1_epi8(kinds)), _mm256_set1_epi8(0x7F));
}

// Each byte's kinds.
__m256i Sort(__m256i block) {
  const __m256i low = _mm256_setr_epi8(
      kControls | kLettersPS, 0, 0, kLettersPS, 0, 0, kAmpersand, 0, kControls, 0, kControls | kColon, kEscape, kAngles,
      kControls, kAngles, kLetterO, kControls | kLettersPS, 0, 0, kLettersPS, 0, 0, kAmpersand, 0, kControls, 0,
      kControls | kColon, kEscape, kAngles, kControls, kAngles, kLetterO);
  const __m256i upper = _mm256_setr_epi8(kControls, kEscape, kAmpersand, kAngles | kColon, kLetterO, kLettersPS,
                                         kLetterO, kLettersPS, 0, 0, 0, 0, 0, 0, 0, 0, kControls, kEscape,
                                         kAmpersand, kAngles | kColon, kLetterO, kLettersPS, kLetterO, kLettersPS, 0,
                                         0, 0, 0, 0, 0, 0, 0);
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  return _mm256_and_si256(_mm256_shuffle_epi8(low, _mm256_and_si256(block, nibble)),
                          _mm256_shuffle_epi8(upper, _mm256_and_si256(_mm256_srli_epi16(block, 4), nibble)));
}

}  // namespace

SpecialBytes FindSpecialBytesAvx2(const unsigned char* block, unsigned char before, bool highBytes) {
  const __m256i high = _mm256_set1_epi8(highBytes ? static_cast<char>(0x80) : 0);
  const __m256i first = Load(block), second = Load(block + 32);
  const __m256i kinds[2] = {Sort(first), Sort(second)};
  auto both = [&](char of) { return Bits(Any(kinds[0], of), 0) | Bits(Any(kinds[1], of), 32); };
  SpecialBytes found;
  found.stops = Bits(_mm256_or_si256(Any(kinds[0], kControls | kEscape), _mm256_and_si256(first, high)), 0) |
                Bits(_mm256_or_si256(Any(kinds[1], kControls | kEscape), _mm256_and_si256(second, high)), 32);
  found.escapes = both(kAmpersand | kAngles);
  found.stops |= SchemeColons(both(kColon), both(kLetterO | kLettersPS), before);
  return found;
}

#endif
