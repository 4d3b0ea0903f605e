/*
 * Creates a label with a caller's text and reads it back before and after replacing it.
 */
#include "static_text.h"
#include "toolkit_fixture.h"

using StaticTest = ToolkitTest;

TEST_F(StaticTest, ShowsTheCallersTextUntilChanged) {
  iStatic label{};
  ASSERT_TRUE(label.Create(top, "Reading file"));
  EXPECT_EQ(label.GetText(), "Reading file");
  EXPECT_TRUE(label.SetText("Done in 0.25 s"));
  EXPECT_EQ(label.GetText(), "Done in 0.25 s");
}
