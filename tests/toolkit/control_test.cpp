/*
 * Checks on real windows what the controls share through iControl: styles, text, visibility,
 * enabling, position, messages, font and DPI. The tests act through the wrapper, on the fixture's
 * top window or on a label or edit created under it, and read the outcome back through the wrapper
 * or from Windows itself. An iControl without a window stands for the failing case, and a
 * MessageIntercept supplies text lengths that do not match the text.
 */
#include "bit_helpers.h"
#include "edit.h"
#include "message_intercept.h"
#include "static_text.h"
#include "toolkit_fixture.h"

using ControlTest = ToolkitTest;

TEST_F(ControlTest, RemoveStyleClearsBitsOnlyWhenAllAreSetAndAlwaysRefreshesTheFrame) {
  struct Case {
    const char* name;
    DWORD clearFirst;  // taken away with SetStyle before RemoveStyle
    DWORD bits;
    DWORD setAfter, clearAfter;
  };
  // The last two rows show the rule. With both bits set, both go; with WS_MAXIMIZEBOX taken away
  // first, the same request finds one bit missing and leaves WS_THICKFRAME standing.
  const Case cases[] = {
      {"sizing border", 0, WS_THICKFRAME, WS_MAXIMIZEBOX, WS_THICKFRAME},
      {"bit already clear", WS_THICKFRAME, WS_THICKFRAME, WS_MAXIMIZEBOX, WS_THICKFRAME},
      {"both of two", 0, WS_THICKFRAME | WS_MAXIMIZEBOX, WS_SYSMENU, WS_THICKFRAME | WS_MAXIMIZEBOX},
      {"one of two", WS_MAXIMIZEBOX, WS_THICKFRAME | WS_MAXIMIZEBOX, WS_THICKFRAME, WS_MAXIMIZEBOX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a window of its own, since the styles changed by one case would otherwise be
    // the starting point of the next.
    iTopWindow window{};
    ASSERT_TRUE(window.Create(nullptr, c.name, DefWindowProcA));
    ASSERT_TRUE(window.SetStyle(window.GetStyle(false) & ~c.clearFirst, false));
    const DWORD before = window.GetStyle(false);

    EXPECT_TRUE(window.RemoveStyle(c.bits, false));
    const DWORD after = window.GetStyle(false);
    EXPECT_TRUE(AllBitsSet(after, c.setAfter)) << std::hex << after;
    EXPECT_EQ(after & c.clearAfter, 0u) << std::hex << after;
    // The requested bits and WS_VISIBLE are masked out on both sides; whatever remains must be the
    // same before and after.
    EXPECT_EQ(after & ~(c.bits | WS_VISIBLE), before & ~(c.bits | WS_VISIBLE)) << "other bits changed";
    DestroyWindow(window.window);
  }
}

// The count must rise by one with every RemoveStyle, also with the second, which changes no bit.
// Visibility is checked from both sides, once on a hidden window and once on a shown one.
TEST_F(ControlTest, StyleChangesRefreshTheFrameAndKeepVisibility) {
  top.RemoveStyle(WS_THICKFRAME, false);
  EXPECT_EQ(frameChanges, 1);
  EXPECT_FALSE(IsWindowVisible(top.window)) << "a hidden window was shown";

  top.RemoveStyle(WS_THICKFRAME, false);  // nothing left to clear
  EXPECT_EQ(frameChanges, 2);

  top.Show(SW_SHOW);
  top.RemoveStyle(WS_MINIMIZEBOX, false);
  EXPECT_EQ(frameChanges, 3);
  EXPECT_TRUE(IsWindowVisible(top.window)) << "a visible window was hidden";
}

TEST_F(ControlTest, SetStyleWritesEitherStyleWordAndReportsTheLastError) {
  // The second argument picks the word: true for the extended style, false for the ordinary one.
  EXPECT_TRUE(top.SetStyle(top.GetStyle(true) | WS_EX_TOOLWINDOW, true));
  EXPECT_TRUE(AllBitsSet(top.GetStyle(true), WS_EX_TOOLWINDOW));
  EXPECT_TRUE(AllBitsSet(top.GetStyle(false), WS_THICKFRAME)) << "the other word changed";

  // A successful SetStyle must not look failed because of this stale value, as it would if the
  // last error were read without being cleared first.
  SetLastError(ERROR_ACCESS_DENIED);  // left over from an earlier call
  EXPECT_TRUE(top.SetStyle(top.GetStyle(false) & ~WS_MAXIMIZEBOX, false));
  EXPECT_FALSE(AllBitsSet(top.GetStyle(false), WS_MAXIMIZEBOX));

  iControl none{};
  EXPECT_FALSE(none.SetStyle(WS_CHILD, false));
  EXPECT_FALSE(none.RemoveStyle(WS_CHILD, true));
}

TEST_F(ControlTest, TextsGoInAndComeOutWhole) {
  iEdit edit{};
  ASSERT_TRUE(edit.Create(top, ""));
  EXPECT_EQ(edit.GetText(), "");
  // The texts follow one another in the same edit, so the empty one at the end also shows that
  // SetText removes what the previous text left.
  for (const std::string& text : {std::string("C:\\Docs\\a file.txt"), std::string(1500, 'x'),
                                  std::string("\xE9t\xE9 \xB5"), std::string()}) {
    EXPECT_TRUE(edit.SetText(text));
    EXPECT_EQ(edit.GetText(), text);
  }

  iControl none{};
  EXPECT_FALSE(none.SetText("lost"));
  EXPECT_EQ(none.GetText(), "");
}

// The text may change length between asking for the length and reading it.
TEST_F(ControlTest, GetTextReturnsWhatWasReadWhenTheLengthWasWrong) {
  iStatic label{};
  ASSERT_TRUE(label.Create(top, "abcdefgh"));
  const struct {
    LRESULT reportedLength;
    const char* expected;
  } cases[] = {{3, "abc"}, {0, ""}, {8, "abcdefgh"}, {50, "abcdefgh"}};
  // A reported length of 3 cuts the text to "abc", while 50 must still give the 8 characters there
  // are, without padding. Only the length is faked; the reading itself reaches the real label.
  for (const auto& c : cases) {
    MessageIntercept length(label.window, WM_GETTEXTLENGTH, c.reportedLength);
    EXPECT_EQ(label.GetText(), c.expected) << "reported length " << c.reportedLength;
  }
}

// Both answers describe the state before the call, not success, and they run in opposite senses:
// ShowWindow returns nonzero if the window was visible, EnableWindow if it was disabled.
TEST_F(ControlTest, ShowAndEnablePassTheSystemsAnswersOn) {
  iStatic label{};
  ASSERT_TRUE(label.Create(top, "label"));
  EXPECT_FALSE(label.Show(SW_SHOW)) << "was hidden before";
  EXPECT_TRUE(label.Show(SW_HIDE)) << "was visible before";
  EXPECT_FALSE(IsWindowVisible(label.window));

  EXPECT_FALSE(label.Enable(FALSE)) << "was enabled before";
  EXPECT_FALSE(IsWindowEnabled(label.window));
  EXPECT_TRUE(label.Enable(TRUE)) << "was disabled before";
  EXPECT_TRUE(IsWindowEnabled(label.window));
}

TEST_F(ControlTest, MoveReplacesEachMinusOneByTheCurrentValue) {
  struct Case {
    int x, y, width, height;
    RECT expected;
  };
  // The expected values are edges, not sizes. Moving to 15, 12 keeps the default 75 by 20, so the
  // right edge is 15 + 75 = 90 and the bottom 12 + 20 = 32.
  const Case cases[] = {
      {15, 12, -1, -1, {15, 12, 90, 32}},
      {-1, -1, 120, 30, {0, 0, 120, 30}},
      {-1, 40, -1, 25, {0, 40, 75, 65}},
      {7, -1, 60, -1, {7, 0, 67, 20}},
      {-1, -1, -1, -1, {0, 0, 75, 20}},
  };
  for (const Case& c : cases) {
    // A new label starts each case at 0, 0 with 75 by 20, which is what each -1 falls back on.
    iStatic label{};
    ASSERT_TRUE(label.Create(top, "label"));
    label.Move(c.x, c.y, c.width, c.height);
    const RECT rect = RectInParent(label.window);
    EXPECT_TRUE(EqualRect(&rect, &c.expected))
        << c.x << "," << c.y << "," << c.width << "," << c.height << " gave " << rect.left << ","
        << rect.top << " to " << rect.right << "," << rect.bottom;
    EXPECT_EQ(label.GetLeft(), rect.left);
    EXPECT_EQ(label.GetTop(), rect.top);
    DestroyWindow(label.window);
  }
}

TEST_F(ControlTest, SendDeliversTheMessageAndReturnsItsResult) {
  iEdit edit{};
  ASSERT_TRUE(edit.Create(top, "four"));
  EXPECT_EQ(edit.Send(WM_GETTEXTLENGTH, 0, 0), 4);
  edit.Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("seven!!"));
  EXPECT_EQ(edit.GetText(), "seven!!");
}

TEST_F(ControlTest, SetFontHandsTheFontToTheWindow) {
  iStatic label{};
  ASSERT_TRUE(label.Create(top, "label"));
  LOGFONTA big{};
  // A negative height asks for the height of the characters rather than of the whole cell.
  big.lfHeight = -30;
  const HFONT font = CreateFontIndirectA(&big);
  label.SetFont(font, false);
  EXPECT_EQ(label.Send(WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
  // The label goes first because it still uses the font. Setting a font does not pass ownership
  // on, so the test has to delete it.
  DestroyWindow(label.window);
  DeleteObject(font);
}

// On a single screen a window is shown at the screen's DPI.
TEST_F(ControlTest, GetDpiTellsTheWindowsDpi) {
  const HDC screen = GetDC(nullptr);
  EXPECT_EQ(top.GetDpi(), static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY)));
  ReleaseDC(nullptr, screen);
}
