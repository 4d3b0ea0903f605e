/*
 * Runs AllBitsSet and ClearBitsIfAllSet over the same values and expects the same verdict from
 * both.
 */
#include <gtest/gtest.h>

#include "bit_helpers.h"

TEST(BitHelpers, ClearsOnlyWhenEveryBitIsSet) {
  struct Case {
    DWORD value, bits;
    bool allSet;
    DWORD after;
  };
  // Clearing WS_THICKFRAME, 0x00040000, turns 0x00CF0000 into 0x00CB0000. An empty mask counts as
  // set and changes nothing.
  const Case cases[] = {
      {0x00CF0000, WS_THICKFRAME, true, 0x00CB0000},
      {0x00CF0000, WS_THICKFRAME | WS_MAXIMIZEBOX, true, 0x00CA0000},
      {0x00C40000, WS_THICKFRAME | WS_MAXIMIZEBOX, false, 0x00C40000},  // only one of the two
      {0x00C00000, WS_THICKFRAME, false, 0x00C00000},
      {0x12345678, 0, true, 0x12345678},  // no bits at all
      {0, 0, true, 0},
      {0xFFFFFFFF, 0xFFFFFFFF, true, 0},
      {0x7FFFFFFF, 0x80000001, false, 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.value << " bits " << c.bits);
    EXPECT_EQ(AllBitsSet(c.value, c.bits), c.allSet);
    // ClearBitsIfAllSet writes to its argument, so it gets a copy.
    DWORD value = c.value;
    EXPECT_EQ(ClearBitsIfAllSet(value, c.bits), c.allSet);
    EXPECT_EQ(value, c.after);
  }
}
