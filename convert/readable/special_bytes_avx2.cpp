// The AVX2 kernel: 32 bytes at a time, each compared with every special byte.
#include "special_bytes.h"

#if defined(TESSARY_X86_KERNELS)

#include <immintrin.h>

#include <cstdint>

namespace {

__m256i Load(const unsigned char* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }

// '<' and '>' differ only in bit 1, as do '\b' and '\n'.
void Find(const unsigned char* at, __m256i high, std::uint64_t& stops, std::uint64_t& escapes, int shift) {
  const __m256i block = Load(at);
  const __m256i folded = _mm256_or_si256(block, _mm256_set1_epi8(2));
  const __m256i escaped = _mm256_or_si256(_mm256_cmpeq_epi8(folded, _mm256_set1_epi8('>')),
                                          _mm256_cmpeq_epi8(block, _mm256_set1_epi8('&')));
  __m256i stop = _mm256_cmpeq_epi8(folded, _mm256_set1_epi8('\n'));
  stop = _mm256_or_si256(stop, _mm256_cmpeq_epi8(block, _mm256_setzero_si256()));
  stop = _mm256_or_si256(stop, _mm256_cmpeq_epi8(block, _mm256_set1_epi8('\r')));
  stop = _mm256_or_si256(stop, _mm256_cmpeq_epi8(block, _mm256_set1_epi8(0x1B)));
  stop = _mm256_or_si256(stop, _mm256_cmpeq_epi8(block, _mm256_set1_epi8(':')));
  stop = _mm256_or_si256(stop, _mm256_and_si256(block, high));
  stops |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(stop))} << shift;
  escapes |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(escaped))} << shift;
}

}  // namespace

SpecialBytes FindSpecialBytesAvx2(const unsigned char* block, bool highBytes) {
  const __m256i high = _mm256_set1_epi8(highBytes ? static_cast<char>(0x80) : 0);
  SpecialBytes found;
  Find(block, high, found.stops, found.escapes, 0);
  Find(block + 32, high, found.stops, found.escapes, 32);
  return found;
}

#endif
