// The AVX2 kernel: 32 source bytes at a time. The special bytes have
// distinct low nibbles, so one shuffle of a 16-entry table by the low
// nibble, compared with the block, finds them all. This file alone is
// compiled for AVX2; it runs only where the processor has it.
#include "substitution_kernels.h"

#if defined(__AVX2__)

#include <immintrin.h>

#include "substitution_block_loop.h"

namespace {

__m256i Load(const unsigned char* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }

std::uint32_t MaskOf(__m256i matches) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(matches)); }

class Avx2Blocks {
 public:
  static constexpr std::size_t kWidth = 32;
  static constexpr int kCrowded = 9;

  // Entries without a rule hold 0x80, whose low nibble is 0: no byte with
  // another low nibble equals it, and bytes from 0x80 up shuffle to 0.
  explicit Avx2Blocks(const SubstitutionTable& table) {
    for (auto& entry : byNibble_) entry = static_cast<char>(0x80);
    for (int k = 0; k < table.ruleCount; ++k) byNibble_[table.rules[k].byte & 0x0f] = table.rules[k].byte;
    for (int k = 0; k < 16; ++k) byNibble_[16 + k] = byNibble_[k];
  }

  std::uint32_t Matches(const unsigned char* block) const {
    const __m256i bytes = Load(block);
    const __m256i table = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(byNibble_));
    return MaskOf(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, bytes), bytes));
  }

  static std::uint32_t LineFeeds(const unsigned char* block) {
    return MaskOf(_mm256_cmpeq_epi8(Load(block), _mm256_set1_epi8('\n')));
  }
  static std::uint32_t Returns(const unsigned char* block) {
    return MaskOf(_mm256_cmpeq_epi8(Load(block), _mm256_set1_epi8('\r')));
  }

  static void Copy(char* out, const unsigned char* from) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), Load(from));
  }
  static void CopyEntry(char* out, const char* entry) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_loadl_epi64(reinterpret_cast<const __m128i*>(entry)));
  }

 private:
  // Kept as bytes, not as a vector member: the object then needs no 32-byte
  // alignment on the stack.
  char byNibble_[32];
};

}  // namespace

char* WriteConvertedAvx2(const unsigned char* text, std::size_t size, unsigned char previous, char* out,
                         const SubstitutionTable& table, ProgressTracker& progress) {
  return WriteBlocks<Avx2Blocks>(text, size, previous, out, table, progress);
}

#endif
