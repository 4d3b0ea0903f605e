// The AVX2 kernel: 32 bytes at a time, each compared with every special byte.
#include "special_bytes.h"

#if defined(TESSARY_X86_KERNELS)

#include <immintrin.h>

#include <cstdint>

namespace {

__m256i Load(const unsigned char* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }

std::uint64_t Bits(__m256i found, int shift) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(found))} << shift;
}

struct Found {
  std::uint64_t stops = 0, escapes = 0, colons = 0, schemeEnds = 0;
};

// '<' and '>' differ only in bit 1, as do '\b' and '\n'.
void Find(const unsigned char* at, __m256i high, Found& found, int shift) {
  const __m256i block = Load(at);
  const __m256i folded = _mm256_or_si256(block, _mm256_set1_epi8(2));
  const __m256i escaped = _mm256_or_si256(_mm256_cmpeq_epi8(folded, _mm256_set1_epi8('>')),
                                          _mm256_cmpeq_epi8(block, _mm256_set1_epi8('&')));
  __m256i stop = _mm256_cmpeq_epi8(folded, _mm256_set1_epi8('\n'));
  stop = _mm256_or_si256(stop, _mm256_cmpeq_epi8(block, _mm256_setzero_si256()));
  stop = _mm256_or_si256(stop, _mm256_cmpeq_epi8(block, _mm256_set1_epi8('\r')));
  stop = _mm256_or_si256(stop, _mm256_cmpeq_epi8(block, _mm256_set1_epi8(0x1B)));
  stop = _mm256_or_si256(stop, _mm256_and_si256(block, high));
  const __m256i lower = _mm256_or_si256(block, _mm256_set1_epi8(0x20));
  __m256i ends = _mm256_cmpeq_epi8(lower, _mm256_set1_epi8('p'));
  ends = _mm256_or_si256(ends, _mm256_cmpeq_epi8(lower, _mm256_set1_epi8('s')));
  ends = _mm256_or_si256(ends, _mm256_cmpeq_epi8(lower, _mm256_set1_epi8('o')));
  found.stops |= Bits(stop, shift);
  found.escapes |= Bits(escaped, shift);
  found.colons |= Bits(_mm256_cmpeq_epi8(block, _mm256_set1_epi8(':')), shift);
  found.schemeEnds |= Bits(ends, shift);
}

}  // namespace

SpecialBytes FindSpecialBytesAvx2(const unsigned char* block, unsigned char before, bool highBytes) {
  const __m256i high = _mm256_set1_epi8(highBytes ? static_cast<char>(0x80) : 0);
  Found found;
  Find(block, high, found, 0);
  Find(block + 32, high, found, 32);
  return {found.stops | SchemeColons(found.colons, found.schemeEnds, before), found.escapes};
}

#endif
