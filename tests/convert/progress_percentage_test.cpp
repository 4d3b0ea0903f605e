#include "convert/progress_percentage.h"

#include <gtest/gtest.h>

TEST(ProgressPercentage, UsesA64BitSignificand) {
  // Where 53-bit arithmetic, exact arithmetic and the 64-bit significand
  // disagree, the 64-bit answer holds; on 32-bit Windows this fails unless
  // the x87 unit runs at extended precision.
  const struct {
    std::size_t position, length;
    unsigned percent;
  } cases[] = {
      {0, 1, 0},      {1, 2, 50},    {29, 50, 58},   {29, 100, 29},
      {53, 100, 52},  {57, 100, 57}, {59, 100, 58},  {106, 200, 52},
      {101, 202, 50}, {4294967294u, 4294967295u, 99},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgressPercentage(c.position, c.length), c.percent) << c.position << "/" << c.length;
  }
}
