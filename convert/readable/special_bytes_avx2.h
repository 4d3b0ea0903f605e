// The AVX2 kernel, inline for the loops built for AVX2: 32 bytes at a time,
// each sorted by two table lookups, on its low and its high nibble, whose
// bits agree only for the bytes of a kind. Only files built with AVX2
// include it.
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "special_bytes.h"

namespace special_bytes_avx2 {

// The kinds, each of one rectangle of low and high nibbles. A line feed's
// is the top bit and a colon's the next, which movemask reads at once.
constexpr char kControls = 0x01;    // high 0: NUL, backspace, line feed and carriage return
constexpr char kEscape = 0x02;      // high 1: ESC
constexpr char kAmpersand = 0x04;   // high 2: '&'
constexpr char kAngles = 0x08;      // high 3: '<' and '>'
constexpr char kLetterO = 0x10;     // high 4 and 6: 'O' and 'o'
constexpr char kLettersPS = 0x20;   // high 5 and 7: 'P', 'S', 'p' and 's'
constexpr char kColon = 0x40;       // high 3: ':'
constexpr char kLineFeed = static_cast<char>(0x80);  // high 0: line feed

// Each byte's kinds, by its low and by its high nibble, the two agreeing
// only for the bytes of a kind; each table twice, once for each lane.
alignas(32) constexpr char kByLow[32] = {
    kControls | kLettersPS, 0, 0, kLettersPS, 0, 0, kAmpersand, 0, kControls, 0, kControls | kLineFeed | kColon,
    kEscape, kAngles, kControls, kAngles, kLetterO, kControls | kLettersPS, 0, 0, kLettersPS, 0, 0, kAmpersand, 0,
    kControls, 0, kControls | kLineFeed | kColon, kEscape, kAngles, kControls, kAngles, kLetterO};
alignas(32) constexpr char kByHigh[32] = {
    kControls | kLineFeed, kEscape, kAmpersand, kAngles | kColon, kLetterO, kLettersPS, kLetterO, kLettersPS, 0, 0, 0,
    0, 0, 0, 0, 0, kControls | kLineFeed, kEscape, kAmpersand, kAngles | kColon, kLetterO, kLettersPS, kLetterO,
    kLettersPS, 0, 0, 0, 0, 0, 0, 0, 0};

inline __m256i Load(const unsigned char* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }
inline __m256i Table(const char* table) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(table)); }

inline std::uint64_t Bits(__m256i first, __m256i second) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(first))} |
         std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(second))} << 32;
}

// Whether any of kinds' bits is set, in each byte's top bit.
inline __m256i Any(__m256i sorted, char kinds) {
  return _mm256_adds_epu8(_mm256_and_si256(sorted, _mm256_set1_epi8(kinds)), _mm256_set1_epi8(0x7F));
}

inline __m256i Sort(__m256i block) {
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  return _mm256_and_si256(_mm256_shuffle_epi8(Table(kByLow), _mm256_and_si256(block, nibble)),
                          _mm256_shuffle_epi8(Table(kByHigh), _mm256_and_si256(_mm256_srli_epi16(block, 4), nibble)));
}

}  // namespace special_bytes_avx2

inline SpecialBytes SpecialBytesAvx2(const unsigned char* block, unsigned char before, bool highBytes) {
  using namespace special_bytes_avx2;
  const __m256i first = Load(block), second = Load(block + 32);
  const __m256i kinds[2] = {Sort(first), Sort(second)};
  auto any = [&](char of) { return Bits(Any(kinds[0], of), Any(kinds[1], of)); };
  const __m256i carriageReturn = _mm256_set1_epi8('\r');
  SpecialBytes found;
  found.lineFeeds = Bits(kinds[0], kinds[1]);
  found.returns = Bits(_mm256_cmpeq_epi8(first, carriageReturn), _mm256_cmpeq_epi8(second, carriageReturn));
  found.escapes = any(kAmpersand | kAngles);
  const std::uint64_t colons = Bits(_mm256_slli_epi16(kinds[0], 1), _mm256_slli_epi16(kinds[1], 1));
  found.stops = any(kControls | kEscape) | (highBytes ? Bits(first, second) : 0) |
                SchemeColons(colons, any(kLetterO | kLettersPS), before);
  return found;
}

