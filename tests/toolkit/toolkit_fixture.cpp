/*
 * Gives each test its own top-level window whose procedure counts frame recalculations, plus
 * helpers that query Win32 about a window.
 */
#include "toolkit_fixture.h"

int ToolkitTest::frameChanges = 0;

void ToolkitTest::SetUp() {
  // The counter is static and outlives each fixture object, so a test would otherwise inherit the
  // last one's count.
  frameChanges = 0;
  ASSERT_TRUE(top.Create(nullptr, "Toolkit test", CountingProcedure));
}

// The toolkit destroys no window; the tests do, so that none outlives its test.
void ToolkitTest::TearDown() { DestroyWindow(top.window); }

LRESULT CALLBACK ToolkitTest::CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGING && (reinterpret_cast<WINDOWPOS*>(lParam)->flags & SWP_FRAMECHANGED)) {
    ++frameChanges;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

std::string ClassOf(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof(name));
  return name;
}

RECT RectInParent(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  // A count of 2 converts both corners of the rectangle in one call.
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}
