/*
 * Checks the top-level window's text, class, styles and placement right after creation, then how
 * it treats a given parent and a partial move.
 */
#include "bit_helpers.h"
#include "toolkit_fixture.h"

using TopWindowTest = ToolkitTest;

TEST_F(TopWindowTest, IsAHiddenOverlappedWindowOfItsOwnClass) {
  EXPECT_EQ(ClassOf(top.window), "iTopWindow");
  EXPECT_EQ(top.GetText(), "Toolkit test");
  EXPECT_FALSE(IsWindowVisible(top.window));
  EXPECT_EQ(top.instance, nullptr);

  const DWORD style = top.GetStyle(false);
  EXPECT_TRUE(AllBitsSet(style, WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) << std::hex << style;
  // WS_OVERLAPPED has no bit of its own, so the absence of the child and popup bits is what shows
  // an overlapped window.
  EXPECT_EQ(style & (WS_CHILD | WS_POPUP | WS_VISIBLE), 0u) << std::hex << style;
  EXPECT_TRUE(AllBitsSet(top.GetStyle(true), WS_EX_CONTROLPARENT));

  const RECT rect = RectInParent(top.window);
  EXPECT_EQ(rect.left, 50);
  EXPECT_EQ(rect.top, 50);
  EXPECT_EQ(rect.right - rect.left, 350);
  EXPECT_EQ(rect.bottom - rect.top, 300);
}

TEST_F(TopWindowTest, RegistersTheClassWithTheGivenProcedure) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "iTopWindow", &windowClass));
  EXPECT_EQ(windowClass.style, UINT(CS_HREDRAW | CS_VREDRAW));
  // A class brush may be given as a system colour index plus one instead of a brush handle.
  EXPECT_EQ(windowClass.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  EXPECT_EQ(windowClass.hCursor, LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_EQ(windowClass.cbClsExtra, 0);
  EXPECT_EQ(windowClass.cbWndExtra, 0);
  EXPECT_EQ(windowClass.lpszMenuName, nullptr);
}

// The parent is only remembered: the window gets neither parent nor owner.
TEST_F(TopWindowTest, StoresTheParentWithoutUsingIt) {
  iTopWindow second{};
  ASSERT_TRUE(second.Create(top.window, "Second", DefWindowProcA));
  EXPECT_EQ(second.parent, top.window);
  EXPECT_EQ(GetParent(second.window), nullptr);
  // GetParent returns null for an overlapped window even when it has an owner, so the owner is
  // asked for separately.
  EXPECT_EQ(GetWindow(second.window, GW_OWNER), nullptr);
  EXPECT_NE(second.window, top.window);
  // TearDown destroys only top, so this window has to go here.
  DestroyWindow(second.window);
}

// The normal placement is in work-area coordinates, MoveWindow's in screen ones.
TEST_F(TopWindowTest, MoveKeepsThePositionWhenOnlyTheSizeIsGiven) {
  RECT workArea{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
  top.Move(-1, -1, 280, 365);
  const RECT rect = RectInParent(top.window);
  // Move fills each -1 from the work-area position and hands it to MoveWindow as a screen one.
  // With a work area starting at 40, a window at 50 reads as 10 and lands there.
  EXPECT_EQ(rect.left, 50 - workArea.left);
  EXPECT_EQ(rect.top, 50 - workArea.top);
  EXPECT_EQ(top.GetWidth(), 280);
  EXPECT_EQ(top.GetHeight(), 365);
}
