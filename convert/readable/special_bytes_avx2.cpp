// The AVX2 kernel: 32 bytes at a time, each compared with every special byte.
#include "special_bytes.h"

#if defined(TESSARY_X86_KERNELS)

#include <immintrin.h>

#include <cstdint>

namespace {

// '<' and '>' differ only in bit 1, as do '\b' and '\n'.
std::uint32_t Matches(__m256i block, __m256i high) {
  const __m256i folded = _mm256_or_si256(block, _mm256_set1_epi8(2));
  __m256i found = _mm256_cmpeq_epi8(folded, _mm256_set1_epi8('>'));
  found = _mm256_or_si256(found, _mm256_cmpeq_epi8(folded, _mm256_set1_epi8('\n')));
  found = _mm256_or_si256(found, _mm256_cmpeq_epi8(block, _mm256_setzero_si256()));
  found = _mm256_or_si256(found, _mm256_cmpeq_epi8(block, _mm256_set1_epi8('\r')));
  found = _mm256_or_si256(found, _mm256_cmpeq_epi8(block, _mm256_set1_epi8(0x1B)));
  found = _mm256_or_si256(found, _mm256_cmpeq_epi8(block, _mm256_set1_epi8('&')));
  found = _mm256_or_si256(found, _mm256_cmpeq_epi8(block, _mm256_set1_epi8(':')));
  found = _mm256_or_si256(found, _mm256_and_si256(block, high));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(found));
}

__m256i Load(const unsigned char* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }

}  // namespace

std::uint64_t SpecialByteMaskAvx2(const unsigned char* block, bool highBytes) {
  const __m256i high = _mm256_set1_epi8(highBytes ? static_cast<char>(0x80) : 0);
  return std::uint64_t{Matches(Load(block), high)} | std::uint64_t{Matches(Load(block + 32), high)} << 32;
}

const unsigned char* FindSpecialByteAvx2(const unsigned char* from, const unsigned char* end, bool highBytes) {
  const __m256i high = _mm256_set1_epi8(highBytes ? static_cast<char>(0x80) : 0);
  while (end - from >= 32) {
    const std::uint32_t mask = Matches(Load(from), high);
    if (mask != 0) return from + __builtin_ctz(mask);
    from += 32;
  }
  return FindSpecialByteSse2(from, end, highBytes);
}

#endif
