/*
 * Creates real buttons under the fixture's top window and asks Windows what came of them: place,
 * class, style, font and parent. The last test gives Create a parent that has no window.
 */
#include "bit_helpers.h"
#include "button.h"
#include "toolkit_fixture.h"

using ButtonTest = ToolkitTest;

TEST_F(ButtonTest, TakesTheDefaultForEachGeometryValueOfMinusOne) {
  struct Case {
    int x, y, width, height;
    RECT expected;
  };
  // The expected rectangle holds edges, not sizes: position 10, 20 with the default 75 by 27 ends
  // at 85, 47. Only -1 asks for a default; a width of 0 is kept.
  const Case cases[] = {
      {-1, -1, -1, -1, {0, 0, 75, 27}},
      {10, 20, -1, -1, {10, 20, 85, 47}},
      {-1, -1, 100, 30, {0, 0, 100, 30}},
      {5, -1, -1, 40, {5, 0, 80, 40}},
      {-1, 8, 0, -1, {0, 8, 0, 35}},
  };
  for (const Case& c : cases) {
    iButton button{};
    ASSERT_TRUE(button.Create(top, "OK", c.x, c.y, c.width, c.height, true));
    const RECT rect = RectInParent(button.window);
    EXPECT_TRUE(EqualRect(&rect, &c.expected))
        << c.x << "," << c.y << "," << c.width << "," << c.height << " gave " << rect.left << ","
        << rect.top << " to " << rect.right << "," << rect.bottom;
    DestroyWindow(button.window);
  }
}

TEST_F(ButtonTest, IsAPushButtonShownOrHiddenAsAsked) {
  for (const bool visible : {true, false}) {
    SCOPED_TRACE(visible ? "visible" : "hidden");
    iButton button{};
    ASSERT_TRUE(button.Create(top, "Convert", -1, -1, -1, -1, visible));
    EXPECT_EQ(button.parent, top.window);
    EXPECT_EQ(GetParent(button.window), top.window);
    EXPECT_EQ(button.instance, GetModuleHandleA(nullptr));
    EXPECT_EQ(ClassOf(button.window), "Button");
    EXPECT_EQ(button.GetText(), "Convert");
    EXPECT_EQ(GetDlgCtrlID(button.window), 0);
    // WS_VISIBLE is masked out because it differs between the two rounds; it is checked on its own
    // below.
    EXPECT_EQ(button.GetStyle(false) & ~WS_VISIBLE, DWORD(WS_CHILD | BS_PUSHBUTTON));
    EXPECT_EQ(button.GetStyle(true), 0u);
    // Shown on a hidden parent: the window's own visible bit is what was asked for.
    EXPECT_EQ(AllBitsSet(button.GetStyle(false), WS_VISIBLE), visible);
    // WM_GETFONT gives null for a control that was never sent a font, so this shows that Create
    // sets one.
    EXPECT_EQ(button.Send(WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)));
    DestroyWindow(button.window);
  }
}

TEST_F(ButtonTest, FailsWithoutAParentWindow) {
  iTopWindow noWindow{};
  iButton button{};
  EXPECT_FALSE(button.Create(noWindow, "OK", -1, -1, -1, -1, true));
  EXPECT_EQ(button.window, nullptr);
}
