// The SSE2 kernel: 16 bytes at a time, each compared with every special byte.
#include "special_bytes.h"

#if defined(TESSARY_SSE2_KERNELS)

#include <emmintrin.h>

#include <cstdint>

namespace {

__m128i Load(const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// '<' and '>' differ only in bit 1, as do '\b' and '\n': one compare of the
// block with that bit set finds both of a pair.
void Find(const unsigned char* at, __m128i high, std::uint64_t& stops, std::uint64_t& escapes, int shift) {
  const __m128i block = Load(at);
  const __m128i folded = _mm_or_si128(block, _mm_set1_epi8(2));
  const __m128i escaped =
      _mm_or_si128(_mm_cmpeq_epi8(folded, _mm_set1_epi8('>')), _mm_cmpeq_epi8(block, _mm_set1_epi8('&')));
  __m128i stop = _mm_cmpeq_epi8(folded, _mm_set1_epi8('\n'));
  stop = _mm_or_si128(stop, _mm_cmpeq_epi8(block, _mm_setzero_si128()));
  stop = _mm_or_si128(stop, _mm_cmpeq_epi8(block, _mm_set1_epi8('\r')));
  stop = _mm_or_si128(stop, _mm_cmpeq_epi8(block, _mm_set1_epi8(0x1B)));
  stop = _mm_or_si128(stop, _mm_cmpeq_epi8(block, _mm_set1_epi8(':')));
  stop = _mm_or_si128(stop, _mm_and_si128(block, high));
  stops |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(stop))} << shift;
  escapes |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(escaped))} << shift;
}

}  // namespace

SpecialBytes FindSpecialBytesSse2(const unsigned char* block, bool highBytes) {
  const __m128i high = _mm_set1_epi8(highBytes ? static_cast<char>(0x80) : 0);
  SpecialBytes found;
  for (int k = 0; k < 4; ++k) Find(block + 16 * k, high, found.stops, found.escapes, 16 * k);
  return found;
}

#endif
