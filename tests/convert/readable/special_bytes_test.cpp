#include "special_bytes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

// Every kernel finds the first special byte the portable loop finds, at
// every offset and length, the special byte alone or beside others.
TEST(SpecialBytes, EveryKernelFindsWhatTheScalarLoopFinds) {
  std::mt19937 random(28);
  std::vector<unsigned char> buffer(300);
  for (int round = 0; round < 200; ++round) {
    // Mostly plain text, with a special byte or a high byte here and there.
    for (unsigned char& byte : buffer) {
      const unsigned pick = random() % 64;
      byte = pick == 0 ? static_cast<unsigned char>(random() % 256) : static_cast<unsigned char>('a' + pick % 26);
    }
    for (const bool highBytes : {false, true}) {
      for (std::size_t from = 0; from < 40; ++from) {
        for (const std::size_t size : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 64u, 260u}) {
          const unsigned char* begin = buffer.data() + from;
          const unsigned char* expected = FindSpecialByteScalar(begin, begin + size, highBytes);
          for (const SpecialByteKernel kernel : kSpecialByteKernels) {
            if (!SpecialByteKernelAvailable(kernel)) continue;
            ASSERT_EQ(FindSpecialByte(begin, begin + size, highBytes, kernel) - begin, expected - begin)
                << SpecialByteKernelName(kernel) << " from " << from << " size " << size;
          }
        }
      }
    }
  }
  // Each special byte is found by each kernel in each lane.
  for (int byte = 0; byte < 256; ++byte) {
    for (const bool highBytes : {false, true}) {
      for (std::size_t lane = 0; lane < 32; ++lane) {
        std::vector<unsigned char> block(32, 'x');
        block[lane] = static_cast<unsigned char>(byte);
        const std::size_t expected = IsSpecialByte(static_cast<unsigned char>(byte), highBytes) ? lane : 32;
        for (const SpecialByteKernel kernel : kSpecialByteKernels) {
          if (!SpecialByteKernelAvailable(kernel)) continue;
          ASSERT_EQ(FindSpecialByte(block.data(), block.data() + 32, highBytes, kernel) - block.data(), expected)
              << SpecialByteKernelName(kernel) << " byte " << byte;
        }
      }
    }
  }
}
