// The SSE2 kernel: 32 source bytes at a time on x86-64, 16 in the 32-bit
// build, each compared with every switched-on byte.
#include "substitution_kernels.h"

#if defined(TESSARY_SSE2_KERNELS)

#include <emmintrin.h>

#include "substitution_block_loop.h"

namespace {

__m128i Load(const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

std::uint32_t MaskOf(__m128i matches) { return static_cast<std::uint32_t>(_mm_movemask_epi8(matches)); }

// Wider blocks stop less often in text dense with special bytes: code
// gained 9 to 20% with two registers a block, prose and every-special lost
// up to 8%. The 32-bit build has 8 registers, not 16, and lost 10%; in
// WebAssembly code converted 15% faster with two.
#if defined(__x86_64__) || defined(__wasm__)
constexpr std::size_t kVectors = 2;
#else
constexpr std::size_t kVectors = 1;
#endif

// '<' and '>' differ only in bit 1, so one compare of the block with that
// bit set finds both; the other rules have a slot each, and unused slots
// repeat a used one's byte.
class Sse2Blocks {
 public:
  using Mask = std::uint32_t;
  static constexpr std::size_t kWidth = 16 * kVectors;
  static constexpr int kCrowded = kVectors == 1 ? 5 : 9;
  // Lists no windows (see the block loop): only the AVX2 kernel was tried.
  static constexpr std::size_t kListedBlocks = 0;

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

  Mask Matches(const unsigned char* block) const {
    Mask mask = 0;
    for (std::size_t k = 0; k < kVectors; ++k) mask |= MatchesOf(Load(block + 16 * k)) << (16 * k);
    return mask;
  }
  static Mask LineFeeds(const unsigned char* block) { return Equal(block, '\n'); }
  static Mask Returns(const unsigned char* block) { return Equal(block, '\r'); }

  static void Copy(char* out, const unsigned char* from) {
    for (std::size_t k = 0; k < kVectors; ++k) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * k), Load(from + 16 * k));
    }
  }
  // One 8-byte move even on 32-bit x86, where a plain copy takes two.
  static void CopyEntry(char* out, const char* entry) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_loadl_epi64(reinterpret_cast<const __m128i*>(entry)));
  }

 private:
  std::uint32_t MatchesOf(__m128i bytes) const {
    const __m128i a = _mm_or_si128(_mm_cmpeq_epi8(bytes, plain_[0]), _mm_cmpeq_epi8(bytes, plain_[1]));
    const __m128i b = _mm_or_si128(_mm_cmpeq_epi8(bytes, plain_[2]), _mm_cmpeq_epi8(bytes, plain_[3]));
    const __m128i c = _mm_or_si128(_mm_cmpeq_epi8(bytes, plain_[4]),
                                   _mm_cmpeq_epi8(_mm_or_si128(bytes, _mm_set1_epi8(0x02)), folded_));
    return MaskOf(_mm_or_si128(_mm_or_si128(a, b), c));
  }
  static Mask Equal(const unsigned char* block, char byte) {
    Mask mask = 0;
    for (std::size_t k = 0; k < kVectors; ++k) {
      mask |= MaskOf(_mm_cmpeq_epi8(Load(block + 16 * k), _mm_set1_epi8(byte))) << (16 * k);
    }
    return mask;
  }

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
