#include "special_bytes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

void ExpectSame(const SpecialBytes& found, const SpecialBytes& expected, SpecialByteKernel kernel, std::size_t at) {
  EXPECT_EQ(found.stops, expected.stops) << SpecialByteKernelName(kernel) << " stops at " << at;
  EXPECT_EQ(found.escapes, expected.escapes) << SpecialByteKernelName(kernel) << " escapes at " << at;
}

}  // namespace

// Every kernel finds what the portable loop finds, at every offset, the
// special bytes alone or beside others.
TEST(SpecialBytes, EveryKernelFindsWhatTheScalarLoopFinds) {
  std::mt19937 random(28);
  std::vector<unsigned char> buffer(300);
  for (int round = 0; round < 200; ++round) {
    // Mostly plain text, with a special byte or a high byte here and there.
    for (unsigned char& byte : buffer) {
      // Colons, some after the letters a scheme ends with.
      const unsigned pick = random() % 16;
      byte = pick == 0   ? static_cast<unsigned char>(random() % 256)
             : pick == 1 ? ':'
                         : static_cast<unsigned char>("abopsxyzOPS<>&\n"[pick]);
    }
    for (const bool highBytes : {false, true}) {
      for (std::size_t from = 0; from + kSpecialByteBlock <= buffer.size(); from += 7) {
        const unsigned char before = from == 0 ? 'p' : buffer[from - 1];
        const SpecialBytes expected = FindSpecialBytesScalar(buffer.data() + from, before, highBytes);
        for (const SpecialByteKernel kernel : kSpecialByteKernels) {
          if (!SpecialByteKernelAvailable(kernel)) continue;
          ExpectSame(FindSpecialBytes(buffer.data() + from, before, highBytes, kernel), expected, kernel, from);
          if (HasFailure()) return;
        }
      }
    }
  }
}

// Each byte is found by each kernel in each lane as a stop, an escape or
// neither: '&', '<' and '>' escaped, the other special bytes stops, a colon
// only after the letter a scheme ends with.
TEST(SpecialBytes, EveryKernelSortsEachByteInEachLane) {
  for (int byte = 0; byte < 256; ++byte) {
    for (const bool highBytes : {false, true}) {
      for (const unsigned char previous : {'x', 'P', 's', 'o'}) {
        const bool escaped = byte == '&' || byte == '<' || byte == '>';
        const bool stop = byte == ':' ? previous != 'x'
                                      : !escaped && IsSpecialByte(static_cast<unsigned char>(byte), highBytes);
        for (std::size_t lane = 0; lane < kSpecialByteBlock; ++lane) {
          std::vector<unsigned char> block(kSpecialByteBlock, 'x');
          block[lane] = static_cast<unsigned char>(byte);
          if (lane > 0) block[lane - 1] = previous;
          const std::uint64_t bit = std::uint64_t{1} << lane;
          const SpecialBytes expected{stop ? bit : 0, escaped ? bit : 0};
          for (const SpecialByteKernel kernel : kSpecialByteKernels) {
            if (!SpecialByteKernelAvailable(kernel)) continue;
            ExpectSame(FindSpecialBytes(block.data(), previous, highBytes, kernel), expected, kernel, lane);
            if (HasFailure()) return;
          }
        }
      }
    }
  }
}
