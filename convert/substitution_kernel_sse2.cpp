// The SSE2 kernel: 16 source bytes at a time. Blocks without a special byte
// are copied whole; the others go byte by byte through the padded table.
#include "convert/substitution_kernels.h"

#if defined(__SSE2__)

#include <emmintrin.h>

#include <cstring>

namespace {

constexpr std::size_t kBlock = 16;
// The most a block can write: 16 substitutes of 6 bytes, plus the padding
// of the last 8-byte copy.
constexpr std::size_t kBlockRoom = 16 * 6 + 8;

// Compares a block with each switched-on byte; rules beyond the count repeat
// the first, which changes nothing.
class BlockClassifier {
 public:
  explicit BlockClassifier(const SubstitutionTable& table) {
    for (int k = 0; k < 6; ++k) {
      const int rule = k < table.ruleCount ? k : 0;
      bytes_[k] = _mm_set1_epi8(table.rules[rule].byte);
      // One byte matches one rule at most, so the weights never add up.
      const int growth = k < table.ruleCount ? table.length[static_cast<unsigned char>(table.rules[rule].byte)] - 1 : 0;
      growth_[k] = _mm_set1_epi8(static_cast<char>(growth));
    }
  }

  __m128i Matches(__m128i block) const {
    const __m128i a = _mm_or_si128(_mm_cmpeq_epi8(block, bytes_[0]), _mm_cmpeq_epi8(block, bytes_[1]));
    const __m128i b = _mm_or_si128(_mm_cmpeq_epi8(block, bytes_[2]), _mm_cmpeq_epi8(block, bytes_[3]));
    const __m128i c = _mm_or_si128(_mm_cmpeq_epi8(block, bytes_[4]), _mm_cmpeq_epi8(block, bytes_[5]));
    return _mm_or_si128(_mm_or_si128(a, b), c);
  }

  // Per byte lane, how many bytes that source byte adds.
  __m128i Growth(__m128i block) const {
    __m128i sum = _mm_setzero_si128();
    for (int k = 0; k < 6; ++k) sum = _mm_add_epi8(sum, _mm_and_si128(_mm_cmpeq_epi8(block, bytes_[k]), growth_[k]));
    return sum;
  }

 private:
  __m128i bytes_[6];
  __m128i growth_[6];
};

__m128i Load(const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// Finds the progress test that a block with substitutes passed, if any byte
// of it ends exactly on the tested offset.
void TestWithinBlock(const unsigned char* text, std::size_t first, std::size_t outOffset,
                     const SubstitutionTable& table, ProgressTracker& progress) {
  for (std::size_t i = first; i < first + kBlock; ++i) {
    outOffset += table.length[text[i]];
    const std::size_t last = outOffset - 1;
    if (last == progress.NextTest()) return progress.TestAt(i);
    if (last > progress.NextTest()) return progress.Skip();
  }
}

}  // namespace

void WriteConvertedSse2(const unsigned char* text, std::size_t size, char* out, std::size_t outSize,
                        const SubstitutionTable& table, ProgressTracker& progress) {
  const BlockClassifier classifier(table);
  char* const outBase = out;
  std::size_t i = 0;
  // Near the end, where a block's output might not fit, the scalar loop takes over.
  while (i + kBlock <= size && static_cast<std::size_t>(out - outBase) + kBlockRoom <= outSize) {
    const __m128i block = Load(text + i);
    const std::size_t offset = static_cast<std::size_t>(out - outBase);
    if (_mm_movemask_epi8(classifier.Matches(block)) == 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
      // Each byte ends at its own offset, so a test in range is always met.
      if (offset + kBlock > progress.NextTest()) progress.TestAt(i + (progress.NextTest() - offset));
      out += kBlock;
    } else {
      for (std::size_t k = 0; k < kBlock; ++k) {
        const unsigned char byte = text[i + k];
        std::memcpy(out, table.output[byte].data(), 8);
        out += table.length[byte];
      }
      if (static_cast<std::size_t>(out - outBase) > progress.NextTest()) {
        TestWithinBlock(text, i, offset, table, progress);
      }
    }
    i += kBlock;
  }
  WriteConvertedScalar(text, i, size, outBase, out, table, progress);
}

std::uint64_t ConvertedGrowthSse2(const unsigned char* text, std::size_t size, const SubstitutionTable& table) {
  const BlockClassifier classifier(table);
  // Byte lanes hold at most 5 per block; 48 blocks stay below 256.
  constexpr std::size_t kBlocksPerFlush = 48;
  std::uint64_t growth = 0;
  std::size_t i = 0;
  while (i + kBlock <= size) {
    __m128i lanes = _mm_setzero_si128();
    for (std::size_t n = 0; n < kBlocksPerFlush && i + kBlock <= size; ++n, i += kBlock) {
      lanes = _mm_add_epi8(lanes, classifier.Growth(Load(text + i)));
    }
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    growth += static_cast<std::uint32_t>(_mm_cvtsi128_si32(sums)) +
              static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
  return growth + ConvertedGrowthScalar(text + i, size - i, table);
}

#endif
