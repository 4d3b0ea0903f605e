#include "progress_percentage.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Where 53-bit arithmetic, exact arithmetic and the 64-bit significand
// disagree, the 64-bit answer holds.
const struct {
  std::uint64_t position, length;
  unsigned percent;
} kCases[] = {
    {0, 1, 0},      {0, 3, 0},     {0, UINT64_MAX, 0}, {1, 2, 50},    {29, 50, 58},   {29, 100, 29},
    {53, 100, 52},  {57, 100, 57}, {59, 100, 58},  {106, 200, 52},
    {101, 202, 50}, {4294967294u, 4294967295u, 99}, {5368709119ull, 5368709120ull, 99},
};

TEST(ProgressPercentage, UsesA64BitSignificand) {
  for (const auto& c : kCases) {
    EXPECT_EQ(ProgressPercentage(c.position, c.length), c.percent) << c.position << "/" << c.length;
  }
}

#if defined(__x86_64__)
// Here long double is the x87's extended format, rounding to 64 bits.
unsigned X87Percentage(std::uint64_t position, std::uint64_t length) {
  volatile long double p = static_cast<long double>(position);
  volatile long double l = static_cast<long double>(length);
  volatile long double percent = p / l * 100.0L;
  return static_cast<unsigned>(percent);
}

// Positions on both sides of every whole percentage, where the two
// roundings decide, for lengths of every size up to the largest.
TEST(ProgressPercentage, MatchesTheX87UnitAtEveryRoundingEdge) {
  std::mt19937_64 random(20);
  int mismatches = 0;
  for (int n = 0; n < 3000; ++n) {
    const int bits = 1 + n % 64;
    std::uint64_t length = random() >> (64 - bits);
    if (length == 0) length = 1;
    for (unsigned k = 0; k <= 100; ++k) {
      const auto edge = static_cast<std::uint64_t>(static_cast<unsigned __int128>(length) * k / 100);
      for (std::uint64_t delta = 0; delta < 6; ++delta) {
        const std::uint64_t position = edge + delta - 3;
        if (position > length || (delta < 3 && edge < 3 - delta)) continue;
        if (ProgressPercentage(position, length) != X87Percentage(position, length) && ++mismatches <= 5) {
          ADD_FAILURE() << position << "/" << length << ": " << ProgressPercentage(position, length) << ", not "
                        << X87Percentage(position, length);
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}
#endif

#if defined(__i386__) && defined(__GNUC__)
unsigned short X87ControlWord() {
  unsigned short word;
  asm volatile("fnstcw %0" : "=m"(word) : : "memory");
  return word;
}

void SetX87ControlWord(unsigned short word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

// Windows may start a program with the x87 unit rounding to 53 bits; the
// percentage must not depend on it, and must leave the setting as it was.
TEST(ProgressPercentage, HoldsWhenTheX87UnitRoundsTo53Bits) {
  const unsigned short saved = X87ControlWord();
  const unsigned short doublePrecision = static_cast<unsigned short>((saved & ~0x0300) | 0x0200);
  unsigned percents[std::size(kCases)];
  unsigned short after[std::size(kCases)];
  SetX87ControlWord(doublePrecision);
  for (std::size_t k = 0; k < std::size(kCases); ++k) {
    percents[k] = ProgressPercentage(kCases[k].position, kCases[k].length);
    after[k] = X87ControlWord();
  }
  SetX87ControlWord(saved);
  for (std::size_t k = 0; k < std::size(kCases); ++k) {
    EXPECT_EQ(percents[k], kCases[k].percent) << kCases[k].position << "/" << kCases[k].length;
    EXPECT_EQ(after[k], doublePrecision);
  }
}
#endif

}  // namespace
