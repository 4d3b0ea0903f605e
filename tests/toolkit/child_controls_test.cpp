// What the four controls created at the default place have in common.
#include <functional>

#include "check_box.h"
#include "edit.h"
#include "progress_bar.h"
#include "static_text.h"
#include "toolkit_fixture.h"

namespace {

// One row per control: what the finished window must look like and how to make it. Both tests walk
// the whole table, so a new row is covered by both.
struct Kind {
  const char* className;
  DWORD style, extendedStyle;
  bool defaultFont;
  // Creates the control under parent, through the wrapper form or the handle form.
  std::function<iControl(iTopWindow& parent, bool byHandle, bool& created)> create;
};

template <typename Control>
iControl CreateWithText(iTopWindow& parent, bool byHandle, bool& created) {
  Control control{};
  created = byHandle ? control.Create(parent.window, "Text") : control.Create(parent, "Text");
  // Only the iControl part of the wrapper is returned. That is enough for the tests, which need
  // the handles and the shared methods, and the window outlives the local wrapper.
  return control;
}

// Stands apart from the template because the progress bar's Create takes no text.
iControl CreateProgressBar(iTopWindow& parent, bool byHandle, bool& created) {
  iProgressBar bar{};
  created = byHandle ? bar.Create(parent.window) : bar.Create(parent);
  return bar;
}

const Kind kinds[] = {
    {"Button", WS_CHILD | BS_AUTOCHECKBOX, 0, true, CreateWithText<iCheckBox>},
    {"Edit", WS_CHILD | WS_TABSTOP | ES_AUTOVSCROLL | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, true,
     CreateWithText<iEdit>},
    {"Static", WS_CHILD, 0, true, CreateWithText<iStatic>},
    {"msctls_progress32", WS_CHILD, 0, false, CreateProgressBar},
};

}  // namespace

using ChildControlsTest = ToolkitTest;

TEST_F(ChildControlsTest, AreHidden75By20AtTheOriginWithTheirClassAndStyles) {
  for (const Kind& kind : kinds) {
    for (const bool byHandle : {false, true}) {
      SCOPED_TRACE(testing::Message() << kind.className << (byHandle ? " by handle" : " by wrapper"));
      bool created = false;
      iControl control = kind.create(top, byHandle, created);
      ASSERT_TRUE(created);
      ASSERT_NE(control.window, nullptr);
      EXPECT_EQ(control.parent, top.window);
      EXPECT_EQ(GetParent(control.window), top.window);
      EXPECT_EQ(control.instance, nullptr);
      EXPECT_EQ(GetDlgCtrlID(control.window), 0);
      EXPECT_EQ(ClassOf(control.window), kind.className);
      EXPECT_EQ(control.GetStyle(false), kind.style) << std::hex << control.GetStyle(false);
      EXPECT_EQ(control.GetStyle(true), kind.extendedStyle) << std::hex << control.GetStyle(true);
      // IsWindowVisible is also false when a parent is hidden, so it is the exact style comparison
      // above that proves WS_VISIBLE is missing.
      EXPECT_FALSE(IsWindowVisible(control.window));
      const RECT rect = RectInParent(control.window);
      const RECT expected{0, 0, 75, 20};
      EXPECT_TRUE(EqualRect(&rect, &expected));
      // Comparing the two truth values checks both directions: the progress bar, whose row says
      // false, fails if it does report the default font.
      EXPECT_EQ(control.Send(WM_GETFONT, 0, 0) == reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)),
                kind.defaultFont);
      DestroyWindow(control.window);
    }
  }
}

TEST_F(ChildControlsTest, FailWithoutAParentWindow) {
  // Never created, so its window handle is null. Windows refuses to create a WS_CHILD window
  // without a parent.
  iTopWindow noWindow{};
  for (const Kind& kind : kinds) {
    // Starts as true, so that the expectation below can hold only if Create reported the failure.
    bool created = true;
    const iControl control = kind.create(noWindow, false, created);
    EXPECT_FALSE(created) << kind.className;
    EXPECT_EQ(control.window, nullptr) << kind.className;
  }
}
