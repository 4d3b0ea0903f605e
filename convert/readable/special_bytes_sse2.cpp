// The SSE2 kernel: 16 bytes at a time, each compared with every special byte.
#include "special_bytes.h"

#if defined(TESSARY_SSE2_KERNELS)

#include <emmintrin.h>

#include <cstdint>

namespace {

// '<' and '>' differ only in bit 1, as do '\b' and '\n': one compare of the
// block with that bit set finds both of a pair.
std::uint32_t Matches(__m128i block, __m128i high) {
  const __m128i folded = _mm_or_si128(block, _mm_set1_epi8(2));
  __m128i found = _mm_cmpeq_epi8(folded, _mm_set1_epi8('>'));
  found = _mm_or_si128(found, _mm_cmpeq_epi8(folded, _mm_set1_epi8('\n')));
  found = _mm_or_si128(found, _mm_cmpeq_epi8(block, _mm_setzero_si128()));
  found = _mm_or_si128(found, _mm_cmpeq_epi8(block, _mm_set1_epi8('\r')));
  found = _mm_or_si128(found, _mm_cmpeq_epi8(block, _mm_set1_epi8(0x1B)));
  found = _mm_or_si128(found, _mm_cmpeq_epi8(block, _mm_set1_epi8('&')));
  found = _mm_or_si128(found, _mm_cmpeq_epi8(block, _mm_set1_epi8(':')));
  found = _mm_or_si128(found, _mm_and_si128(block, high));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(found));
}

__m128i Load(const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

}  // namespace

std::uint64_t SpecialByteMaskSse2(const unsigned char* block, bool highBytes) {
  const __m128i high = _mm_set1_epi8(highBytes ? static_cast<char>(0x80) : 0);
  std::uint64_t mask = 0;
  for (int k = 0; k < 4; ++k) mask |= std::uint64_t{Matches(Load(block + 16 * k), high)} << (16 * k);
  return mask;
}

const unsigned char* FindSpecialByteSse2(const unsigned char* from, const unsigned char* end, bool highBytes) {
  const __m128i high = _mm_set1_epi8(highBytes ? static_cast<char>(0x80) : 0);
  while (end - from >= 16) {
    const std::uint32_t mask = Matches(Load(from), high);
    if (mask != 0) return from + __builtin_ctz(mask);
    from += 16;
  }
  return FindSpecialByteScalar(from, end, highBytes);
}

#endif
