// The SSE2 kernel: 16 bytes at a time, each compared with every special byte.
#include "special_bytes.h"

#if defined(TESSARY_SSE2_KERNELS)

#include <emmintrin.h>

#include <cstdint>

namespace {

// The unaligned load lets a block start at any address.
__m128i Load(const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// Widens the 16 mask bits before shifting, since the last quarter moves them up by 48, past the
// end of a 32-bit value.
std::uint64_t Bits(__m128i found, int shift) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(found))} << shift;
}

struct Found {
  std::uint64_t stops = 0, escapes = 0, lineFeeds = 0, returns = 0, colons = 0, schemeEnds = 0;
};

// '<' and '>' differ only in bit 1: one compare of the block with that bit
// set finds both.
void Find(const unsigned char* at, __m128i high, Found& found, int shift) {
  const __m128i block = Load(at);
  const __m128i folded = _mm_or_si128(block, _mm_set1_epi8(2));
  const __m128i escaped =
      _mm_or_si128(_mm_cmpeq_epi8(folded, _mm_set1_epi8('>')), _mm_cmpeq_epi8(block, _mm_set1_epi8('&')));
  const __m128i lineFeeds = _mm_cmpeq_epi8(block, _mm_set1_epi8('\n'));
  const __m128i returns = _mm_cmpeq_epi8(block, _mm_set1_epi8('\r'));
  __m128i stop = _mm_or_si128(_mm_or_si128(lineFeeds, returns), _mm_cmpeq_epi8(block, _mm_set1_epi8('\b')));
  stop = _mm_or_si128(stop, _mm_cmpeq_epi8(block, _mm_setzero_si128()));
  stop = _mm_or_si128(stop, _mm_cmpeq_epi8(block, _mm_set1_epi8(0x1B)));
  // The mask reads only each byte's top bit, so the AND with 0x80 marks bytes of 0x80 and up, and
  // with 0 it adds nothing.
  stop = _mm_or_si128(stop, _mm_and_si128(block, high));
  // Setting 0x20 turns 'P' (0x50) into 'p' (0x70), as EndsScheme does.
  const __m128i lower = _mm_or_si128(block, _mm_set1_epi8(0x20));
  __m128i ends = _mm_cmpeq_epi8(lower, _mm_set1_epi8('p'));
  ends = _mm_or_si128(ends, _mm_cmpeq_epi8(lower, _mm_set1_epi8('s')));
  ends = _mm_or_si128(ends, _mm_cmpeq_epi8(lower, _mm_set1_epi8('o')));
  found.stops |= Bits(stop, shift);
  found.escapes |= Bits(escaped, shift);
  found.lineFeeds |= Bits(lineFeeds, shift);
  found.returns |= Bits(returns, shift);
  found.colons |= Bits(_mm_cmpeq_epi8(block, _mm_set1_epi8(':')), shift);
  found.schemeEnds |= Bits(ends, shift);
}

}  // namespace

SpecialBytes FindSpecialBytesSse2(const unsigned char* block, unsigned char before, bool highBytes) {
  const __m128i high = _mm_set1_epi8(highBytes ? static_cast<char>(0x80) : 0);
  Found found;
  for (int k = 0; k < 4; ++k) Find(block + 16 * k, high, found, 16 * k);
  // Colons are paired with the byte before them only once all 64 bits are gathered: a 'p' at byte
  // 15 and its ':' at byte 16 fall in different loads, and the shift by one joins them. Only bit 0
  // needs before.
  return {found.stops | SchemeColons(found.colons, found.schemeEnds, before), found.escapes, found.lineFeeds,
          found.returns};
}

#endif
