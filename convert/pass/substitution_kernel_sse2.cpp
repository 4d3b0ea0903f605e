// The SSE2 kernel: 16 source bytes at a time, each compared with every
// switched-on byte.
#include "substitution_kernels.h"

#if defined(__SSE2__)

#include <emmintrin.h>

#include "substitution_block_loop.h"

namespace {

__m128i Load(const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

std::uint32_t MaskOf(__m128i matches) { return static_cast<std::uint32_t>(_mm_movemask_epi8(matches)); }

// '<' and '>' differ only in bit 1, so one compare of the block with that
// bit set finds both; the other rules have a slot each, and unused slots
// repeat a used one's byte.
class Sse2Blocks {
 public:
  static constexpr std::size_t kWidth = 16;
  static constexpr int kCrowded = 5;

  explicit Sse2Blocks(const SubstitutionTable& table) {
    char plain[kPlainSlots];
    int plainCount = 0;
    bool angleBrackets = false;
    for (int k = 0; k < table.ruleCount; ++k) {
      const char byte = table.rules[k].byte;
      if (byte == '<' || byte == '>') {
        angleBrackets = true;
      } else {
        plain[plainCount++] = byte;
      }
    }
    for (int k = 0; k < kPlainSlots; ++k) plain_[k] = _mm_set1_epi8(k < plainCount ? plain[k] : plainCount ? plain[0] : '>');
    // Without the rule, a value with bit 1 clear, which no folded byte equals.
    folded_ = _mm_set1_epi8(angleBrackets ? '>' : 0);
  }

  std::uint32_t Matches(const unsigned char* block) const {
    const __m128i bytes = Load(block);
    const __m128i a = _mm_or_si128(_mm_cmpeq_epi8(bytes, plain_[0]), _mm_cmpeq_epi8(bytes, plain_[1]));
    const __m128i b = _mm_or_si128(_mm_cmpeq_epi8(bytes, plain_[2]), _mm_cmpeq_epi8(bytes, plain_[3]));
    const __m128i c = _mm_or_si128(_mm_cmpeq_epi8(bytes, plain_[4]),
                                   _mm_cmpeq_epi8(_mm_or_si128(bytes, _mm_set1_epi8(0x02)), folded_));
    return MaskOf(_mm_or_si128(_mm_or_si128(a, b), c));
  }

  static std::uint32_t LineFeeds(const unsigned char* block) {
    return MaskOf(_mm_cmpeq_epi8(Load(block), _mm_set1_epi8('\n')));
  }
  static std::uint32_t Returns(const unsigned char* block) {
    return MaskOf(_mm_cmpeq_epi8(Load(block), _mm_set1_epi8('\r')));
  }

  static void Copy(char* out, const unsigned char* from) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), Load(from));
  }
  // One 8-byte move even on 32-bit x86, where a plain copy takes two.
  static void CopyEntry(char* out, const char* entry) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_loadl_epi64(reinterpret_cast<const __m128i*>(entry)));
  }

 private:
  static constexpr int kPlainSlots = 5;
  __m128i plain_[kPlainSlots];
  __m128i folded_;
};

}  // namespace

char* WriteConvertedSse2(const unsigned char* text, std::size_t size, unsigned char previous, char* out,
                         const SubstitutionTable& table, ProgressTracker& progress) {
  return WriteBlocks<Sse2Blocks>(text, size, previous, out, table, progress);
}

#endif
