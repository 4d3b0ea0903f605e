// The AVX2 kernel: 64 source bytes at a time on x86-64, 32 in the 32-bit
// build. The special bytes have distinct low nibbles, so one shuffle of a
// 16-entry table by the low nibble, compared with the block, finds them
// all. This file alone is compiled for AVX2; it runs only where the
// processor has it.
#include "substitution_kernels.h"

#if defined(__AVX2__)

#include <immintrin.h>

#include <type_traits>

#include "substitution_block_loop.h"

namespace {

__m256i Load(const unsigned char* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }

std::uint32_t MaskOf(__m256i matches) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(matches)); }

// Blocks of two registers stop less often in text dense with special
// bytes: code gained 23 to 34%. Their 64-bit masks take two registers in
// the 32-bit build, where code lost 37%.
#if defined(__x86_64__)
constexpr std::size_t kVectors = 2;
#else
constexpr std::size_t kVectors = 1;
#endif

class Avx2Blocks {
 public:
  using Mask = std::conditional_t<kVectors == 1, std::uint32_t, std::uint64_t>;
  static constexpr std::size_t kWidth = 32 * kVectors;
  static constexpr int kCrowded = kVectors == 1 ? 9 : 17;
  // Windows of eight blocks are listed where blocks hold kListedFrom special
  // bytes (see the block loop): code gained 15 to 20% on x86-64 with four,
  // 4 to 5% more with eight, and lost with sixteen. Untried in the 32-bit
  // build.
  static constexpr std::size_t kListedBlocks = kVectors == 1 ? 0 : 8;
  static constexpr int kListedFrom = 4;

  // Entries without a rule hold 0x80, whose low nibble is 0: no byte with
  // another low nibble equals it, and bytes from 0x80 up shuffle to 0.
  explicit Avx2Blocks(const SubstitutionTable& table) {
    for (auto& entry : byNibble_) entry = static_cast<char>(0x80);
    for (int k = 0; k < table.ruleCount; ++k) byNibble_[table.rules[k].byte & 0x0f] = table.rules[k].byte;
    for (int k = 0; k < 16; ++k) byNibble_[16 + k] = byNibble_[k];
  }

  Mask Matches(const unsigned char* block) const {
    const __m256i table = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(byNibble_));
    Mask mask = 0;
    for (std::size_t k = 0; k < kVectors; ++k) {
      const __m256i bytes = Load(block + 32 * k);
      mask |= Mask{MaskOf(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, bytes), bytes))} << (32 * k);
    }
    return mask;
  }
  // A line feed right after a carriage return is plain: the byte before
  // each byte, loaded one further back, tells.
  Mask Specials(const unsigned char* block) const {
    const __m256i table = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(byNibble_));
    Mask mask = 0;
    for (std::size_t k = 0; k < kVectors; ++k) {
      const __m256i bytes = Load(block + 32 * k);
      const __m256i plain = _mm256_and_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n')),
                                             _mm256_cmpeq_epi8(Load(block + 32 * k - 1), _mm256_set1_epi8('\r')));
      const __m256i found = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, bytes), bytes);
      mask |= Mask{MaskOf(_mm256_andnot_si256(plain, found))} << (32 * k);
    }
    return mask;
  }
  static Mask LineFeeds(const unsigned char* block) { return Equal(block, '\n'); }
  static Mask Returns(const unsigned char* block) { return Equal(block, '\r'); }

  static void Copy(char* out, const unsigned char* from) {
    for (std::size_t k = 0; k < kVectors; ++k) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32 * k), Load(from + 32 * k));
    }
  }
  // A listed window's run source[from, to) to out + from: mostly shorter
  // than a register in such text.
  static void CopyRun(char* out, const unsigned char* source, std::size_t from, std::size_t to) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + from), Load(source + from));
    if (to > from + 32) [[unlikely]] CopyRunRest(out, source, from, to);
  }
  static void CopyEntry(char* out, const char* entry) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_loadl_epi64(reinterpret_cast<const __m128i*>(entry)));
  }

 private:
  // Out of line, so that the walk keeps its registers for its own work.
  [[gnu::noinline, gnu::cold]] static void CopyRunRest(char* out, const unsigned char* source, std::size_t from,
                                                       std::size_t to) {
    for (std::size_t done = from + 32; done < to; done += 32) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done), Load(source + done));
    }
  }
  static Mask Equal(const unsigned char* block, char byte) {
    Mask mask = 0;
    for (std::size_t k = 0; k < kVectors; ++k) {
      mask |= Mask{MaskOf(_mm256_cmpeq_epi8(Load(block + 32 * k), _mm256_set1_epi8(byte)))} << (32 * k);
    }
    return mask;
  }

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
