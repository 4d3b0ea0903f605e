#include "special_bytes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct Found {
  std::vector<std::uint64_t> stops, escapes, lineFeeds, returns;
};

// The blocks' bits, each block's first byte after the one before's last.
Found Find(const unsigned char* block, std::size_t blocks, unsigned char before, bool highBytes,
           SpecialByteKernel kernel) {
  Found found;
  for (std::size_t k = 0; k < blocks; ++k, block += kSpecialByteBlock) {
    const SpecialBytes bits = FindSpecialBytes(block, before, highBytes, kernel);
    found.stops.push_back(bits.stops);
    found.escapes.push_back(bits.escapes);
    found.lineFeeds.push_back(bits.lineFeeds);
    found.returns.push_back(bits.returns);
    before = block[kSpecialByteBlock - 1];
  }
  return found;
}

void ExpectSame(const Found& found, const Found& expected, SpecialByteKernel kernel, std::size_t at) {
  EXPECT_EQ(found.stops, expected.stops) << SpecialByteKernelName(kernel) << " stops at " << at;
  EXPECT_EQ(found.escapes, expected.escapes) << SpecialByteKernelName(kernel) << " escapes at " << at;
  EXPECT_EQ(found.lineFeeds, expected.lineFeeds) << SpecialByteKernelName(kernel) << " line feeds at " << at;
  EXPECT_EQ(found.returns, expected.returns) << SpecialByteKernelName(kernel) << " carriage returns at " << at;
}

}  // namespace

// Every kernel finds what the portable loop finds, at every offset and
// across blocks, the special bytes alone or beside others.
TEST(SpecialBytes, EveryKernelFindsWhatTheScalarLoopFinds) {
  std::mt19937 random(28);
  std::vector<unsigned char> buffer(300);
  constexpr std::size_t kBlocks = 4;
  for (int round = 0; round < 200; ++round) {
    // Mostly plain text, with a special byte or a high byte here and there,
    // and colons, some after the letters a scheme ends with.
    for (unsigned char& byte : buffer) {
      const unsigned pick = random() % 16;
      byte = pick == 0   ? static_cast<unsigned char>(random() % 256)
             : pick == 1 ? ':'
                         : static_cast<unsigned char>("abopsxyzOPS<>&\n\r"[pick]);
    }
    for (const bool highBytes : {false, true}) {
      for (std::size_t from = 0; from + kBlocks * kSpecialByteBlock <= buffer.size(); from += 5) {
        const unsigned char before = from == 0 ? 'p' : buffer[from - 1];
        const Found expected = Find(buffer.data() + from, kBlocks, before, highBytes, SpecialByteKernel::Scalar);
        for (const SpecialByteKernel kernel : kSpecialByteKernels) {
          if (!SpecialByteKernelAvailable(kernel)) continue;
          ExpectSame(Find(buffer.data() + from, kBlocks, before, highBytes, kernel), expected, kernel, from);
          if (HasFailure()) return;
        }
      }
    }
  }
}

// Each byte is found by each kernel in each lane as a stop, an escape or
// neither: '&', '<' and '>' escaped, the other special bytes stops, a colon
// only after the letter a scheme ends with, in the block or before it; line
// feeds and carriage returns also on their own.
TEST(SpecialBytes, EveryKernelSortsEachByteInEachLane) {
  for (int byte = 0; byte < 256; ++byte) {
    for (const bool highBytes : {false, true}) {
      for (const unsigned char previous : {'x', 'P', 's', 'o'}) {
        const bool escaped = byte == '&' || byte == '<' || byte == '>';
        const bool stop = byte == ':' ? previous != 'x'
                                      : !escaped && IsSpecialByte(static_cast<unsigned char>(byte), highBytes);
        // Two blocks: the second's first byte follows the first's last.
        for (std::size_t lane = 0; lane < 2 * kSpecialByteBlock; ++lane) {
          std::vector<unsigned char> blocks(2 * kSpecialByteBlock, 'x');
          blocks[lane] = static_cast<unsigned char>(byte);
          if (lane > 0) blocks[lane - 1] = previous;
          Found expected{{0, 0}, {0, 0}, {0, 0}, {0, 0}};
          const std::uint64_t bit = std::uint64_t{1} << (lane % kSpecialByteBlock);
          if (stop) expected.stops[lane / kSpecialByteBlock] = bit;
          if (escaped) expected.escapes[lane / kSpecialByteBlock] = bit;
          if (byte == '\n') expected.lineFeeds[lane / kSpecialByteBlock] = bit;
          if (byte == '\r') expected.returns[lane / kSpecialByteBlock] = bit;
          for (const SpecialByteKernel kernel : kSpecialByteKernels) {
            if (!SpecialByteKernelAvailable(kernel)) continue;
            ExpectSame(Find(blocks.data(), 2, previous, highBytes, kernel), expected, kernel, lane);
            if (HasFailure()) return;
          }
        }
      }
    }
  }
}
