// The SSE2 kernel: 16 source bytes at a time. Blocks without a special byte
// are copied whole; blocks with a few are copied run by run around their
// substitutes; crowded blocks go byte by byte through the padded table.
#include "convert/substitution_kernels.h"

#if defined(__SSE2__)

#include <emmintrin.h>


namespace {

constexpr std::size_t kBlock = 16;
// Up to this many special bytes a block is copied run by run.
constexpr int kRunCopyLimit = 4;

// Compares a block with each switched-on byte. '<' and '>' differ only in
// bit 1, so one compare of the block with that bit set finds both; the other
// rules have a slot each, and unused slots repeat a used one's byte.
class BlockClassifier {
 public:
  static constexpr int kSlots = 5;
  static constexpr int kFoldedSlot = 4;

  explicit BlockClassifier(const SubstitutionTable& table) {
    char plain[kFoldedSlot];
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
    for (int k = 0; k < kFoldedSlot; ++k) {
      const char byte = k < plainCount ? plain[k] : plainCount > 0 ? plain[0] : '<';
      bytes_[k] = _mm_set1_epi8(byte);
      growth_[k] = k < plainCount ? table.length[static_cast<unsigned char>(byte)] - 1 : 0;
    }
    // Without the rule, a value with bit 1 clear, which no folded byte equals.
    bytes_[kFoldedSlot] = _mm_set1_epi8(angleBrackets ? '>' : 0);
    growth_[kFoldedSlot] = angleBrackets ? table.length['>'] - 1 : 0;
    for (int k = 0; k < kSlots; ++k) growthLanes_[k] = _mm_set1_epi8(static_cast<char>(growth_[k]));
  }

  __m128i Matches(__m128i block) const {
    const __m128i a = _mm_or_si128(_mm_cmpeq_epi8(block, bytes_[0]), _mm_cmpeq_epi8(block, bytes_[1]));
    const __m128i b = _mm_or_si128(_mm_cmpeq_epi8(block, bytes_[2]), _mm_cmpeq_epi8(block, bytes_[3]));
    return _mm_or_si128(_mm_or_si128(a, b), _mm_cmpeq_epi8(Folded(block), bytes_[kFoldedSlot]));
  }

  // Per byte lane, how many bytes the block's output holds up to and
  // including that byte's output: at most 96, so the lanes never overflow.
  __m128i OutputEnds(__m128i block) const {
    __m128i ends = _mm_set1_epi8(1);
    for (int k = 0; k < kSlots; ++k) ends = _mm_add_epi8(ends, _mm_and_si128(SlotMatches(block, k), growthLanes_[k]));
    ends = _mm_add_epi8(ends, _mm_slli_si128(ends, 1));
    ends = _mm_add_epi8(ends, _mm_slli_si128(ends, 2));
    ends = _mm_add_epi8(ends, _mm_slli_si128(ends, 4));
    return _mm_add_epi8(ends, _mm_slli_si128(ends, 8));
  }

 private:
  static __m128i Folded(__m128i block) { return _mm_or_si128(block, _mm_set1_epi8(0x02)); }

  __m128i SlotMatches(__m128i block, int k) const {
    return _mm_cmpeq_epi8(k == kFoldedSlot ? Folded(block) : block, bytes_[k]);
  }

  __m128i bytes_[kSlots];
  int growth_[kSlots];
  __m128i growthLanes_[kSlots];
};

__m128i Load(const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
void Store(char* at, __m128i value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), value); }

// One 8-byte move even on 32-bit x86, where a plain copy takes two.
void CopyEntry(char* out, const std::array<char, 8>& entry) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_loadl_epi64(reinterpret_cast<const __m128i*>(entry.data())));
}

int CountTrailingZeros(unsigned mask) { return __builtin_ctz(mask); }

// The block's bytes in a local copy: the output cannot alias it, so the
// compiler need not reload a byte after every store.
struct BlockBytes {
  explicit BlockBytes(__m128i block) { _mm_store_si128(reinterpret_cast<__m128i*>(bytes), block); }
  alignas(16) unsigned char bytes[kBlock];
};

// Copies the plain runs of a block with 16-byte stores and the substitutes
// with 8-byte ones; reads up to 15 bytes past the block.
char* CopyRunsAround(const unsigned char* block, const BlockBytes& copy, unsigned mask, char* out,
                     const SubstitutionTable& table) {
  int from = 0;
  while (mask != 0) {
    const int at = CountTrailingZeros(mask);
    const unsigned char byte = copy.bytes[at];
    Store(out, Load(block + from));
    out += at - from;
    CopyEntry(out, table.output[byte]);
    out += table.length[byte];
    from = at + 1;
    mask &= mask - 1;
  }
  Store(out, Load(block + from));
  return out + (kBlock - from);
}

char* CopyThroughTable(const BlockBytes& copy, char* out, const SubstitutionTable& table) {
  for (const unsigned char byte : copy.bytes) {
    CopyEntry(out, table.output[byte]);
    out += table.length[byte];
  }
  return out;
}

bool FewBitsSet(unsigned mask) {
  for (int k = 0; k < kRunCopyLimit; ++k) mask &= mask - 1;
  return mask == 0;
}

// A block with substitutes whose output reached the tested offset: the test
// is made when some byte's output ends exactly there, else it is skipped.
void TestWithinBlock(__m128i block, std::size_t first, std::size_t outOffset, const BlockClassifier& classifier,
                     ProgressTracker& progress) {
  const __m128i ends = classifier.OutputEnds(block);
  const int needed = static_cast<int>(progress.NextTest() - outOffset) + 1;
  const unsigned reached = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(ends, _mm_set1_epi8(static_cast<char>(needed - 1)))));
  const unsigned exact = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(ends, _mm_set1_epi8(static_cast<char>(needed)))));
  const int k = CountTrailingZeros(reached);
  if ((exact >> k) & 1) {
    progress.TestAt(first + static_cast<std::size_t>(k));
  } else {
    progress.Skip();
  }
}

}  // namespace

char* WriteConvertedSse2(const unsigned char* text, std::size_t size, char* out, const SubstitutionTable& table,
                         ProgressTracker& progress) {
  const BlockClassifier classifier(table);
  char* const outBase = out;
  // A local copy, since every store to the output might otherwise change it.
  std::size_t nextTest = progress.NextTest();
  std::size_t i = 0;
  // A block may read one more block ahead. Near the end, where that or a
  // block's output might not fit, the scalar loop takes over.
  while (i + 3 * kBlock <= size) {
    const std::size_t offset = static_cast<std::size_t>(out - outBase);
    const __m128i first = Load(text + i);
    const __m128i second = Load(text + i + kBlock);
    const unsigned firstMask = static_cast<unsigned>(_mm_movemask_epi8(classifier.Matches(first)));
    const unsigned secondMask = static_cast<unsigned>(_mm_movemask_epi8(classifier.Matches(second)));
    // Plain text: two blocks at once, and each byte ends at its own offset,
    // so a test in range is always met.
    if ((firstMask | secondMask) == 0) {
      Store(out, first);
      Store(out + kBlock, second);
      if (offset + 2 * kBlock > nextTest) {
        progress.TestAt(i + (nextTest - offset));
        nextTest = progress.NextTest();
      }
      out += 2 * kBlock;
      i += 2 * kBlock;
      continue;
    }
    for (const auto& [block, mask] : {std::pair{first, firstMask}, std::pair{second, secondMask}}) {
      const std::size_t blockOffset = static_cast<std::size_t>(out - outBase);
      if (mask == 0) {
        Store(out, block);
        out += kBlock;
        if (blockOffset + kBlock > nextTest) progress.TestAt(i + (nextTest - blockOffset));
      } else {
        const BlockBytes copy(block);
        out = FewBitsSet(mask) ? CopyRunsAround(text + i, copy, mask, out, table) : CopyThroughTable(copy, out, table);
        if (static_cast<std::size_t>(out - outBase) > nextTest) TestWithinBlock(block, i, blockOffset, classifier, progress);
      }
      nextTest = progress.NextTest();
      i += kBlock;
    }
  }
  return WriteConvertedScalar(text, i, size, outBase, out, table, progress);
}

#endif
