/*
 * Checks a fresh progress bar's empty text and its range of 0 to 100, then that positions outside
 * the range are clamped.
 */
#include "progress_bar.h"
#include "toolkit_fixture.h"

#include <commctrl.h>

using ProgressBarTest = ToolkitTest;

TEST_F(ProgressBarTest, SetPosReturnsThePreviousPositionInTheDefaultRange) {
  iProgressBar bar{};
  ASSERT_TRUE(bar.Create(top));
  EXPECT_EQ(bar.GetText(), "");
  EXPECT_EQ(bar.Send(PBM_GETRANGE, TRUE, 0), 0);
  EXPECT_EQ(bar.Send(PBM_GETRANGE, FALSE, 0), 100);

  // Each step starts from the clamped result of the one before: 150 is stored as 100, so -5 then
  // returns 100.
  const struct {
    int position;
    LRESULT previous, now;
  } steps[] = {{40, 0, 40}, {100, 40, 100}, {0, 100, 0}, {150, 0, 100}, {-5, 100, 0}};
  for (const auto& step : steps) {
    EXPECT_EQ(bar.SetPos(step.position), step.previous) << "to " << step.position;
    EXPECT_EQ(bar.Send(PBM_GETPOS, 0, 0), step.now) << "to " << step.position;
  }
}
