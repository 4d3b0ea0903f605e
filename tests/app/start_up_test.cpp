// The main window and its nineteen controls as start-up leaves them.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "expected_layout.h"
#include "started_app.h"

namespace {

// Each showing of a dialog adds a NUL after the pairs.
bool HasFilters(const iOSBaseDialog& dialog, const std::string& pairs) {
  // After the pairs only NULs may follow, however many: two extra ones pass, a third pair of texts
  // fails. If nothing follows, the search starts at the end of the string and gives npos, which
  // passes too.
  return dialog.filter.starts_with(pairs) &&
         dialog.filter.find_first_not_of('\0', pairs.size()) == std::string::npos;
}

// Windows ignores case in class names, so a control may report its class in another case than the
// one expected.
bool SameClass(const std::string& actual, const char* expected) { return _stricmp(actual.c_str(), expected) == 0; }

// Compares the snapshot taken at start-up, not the live controls, so texts and check marks changed
// by tests that ran earlier do no harm.
TEST(StartUp, CreatesTheNineteenControlsOfTheLayout) {
  const Application& a = StartedApp();
  const std::vector<ExpectedControl> expected = ExpectedLayout(a);
  const auto& atStart = ControlsAtStart();
  // The loop below finds missing controls; the equal count is what reveals one too many.
  EXPECT_EQ(atStart.size(), expected.size());
  for (const ExpectedControl& want : expected) {
    SCOPED_TRACE(std::string(want.text) + " (" + want.className + ")");
    const auto found = atStart.find(want.control->window);
    ASSERT_NE(found, atStart.end());
    const ControlAtStart& got = found->second;
    EXPECT_TRUE(SameClass(got.className, want.className)) << got.className;
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.rect.left, want.rect.left);
    EXPECT_EQ(got.rect.top, want.rect.top);
    EXPECT_EQ(got.rect.right, want.rect.right);
    EXPECT_EQ(got.rect.bottom, want.rect.bottom);
    EXPECT_TRUE(got.visible);
    // The controls share the id 0, so a click can be told apart only by the window handle that
    // comes with it.
    EXPECT_EQ(got.id, 0);
    EXPECT_EQ(got.state, want.state);
  }
}

TEST(StartUp, ProgressBarKeepsItsDefaultRange) {
  iProgressBar& bar = StartedApp().progressBar;
  PBRANGE range{};
  // FALSE only selects which limit is returned, and that is dropped here; both limits arrive in
  // range.
  bar.Send(PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  EXPECT_EQ(range.iLow, 0);
  EXPECT_EQ(range.iHigh, 100);
}

TEST(StartUp, MainWindowIsAFixedSizeWindowAtFiftyFifty) {
  const HWND window = StartedApp().mainWindow.window;
  char title[64] = "";
  GetWindowTextA(window, title, sizeof title);
  EXPECT_STREQ(title, "Tessary 1.0");
  char className[64] = "";
  GetClassNameA(window, className, sizeof className);
  EXPECT_STREQ(className, "iTopWindow");
  EXPECT_EQ(GetParent(window), nullptr);

  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 50);
  EXPECT_EQ(rect.top, 50);
  EXPECT_EQ(rect.right - rect.left, kExpectedWindowSize.cx);
  EXPECT_EQ(rect.bottom - rect.top, kExpectedWindowSize.cy);

  const LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_FALSE(style & WS_THICKFRAME) << "the window can be resized";
  EXPECT_FALSE(style & WS_MAXIMIZEBOX) << "the window can be maximized";
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_VISIBLE);
  EXPECT_NE(GetClassLongPtrA(window, GCLP_HICON), 0);
}

TEST(StartUp, MainWindowMinimizesAndRestoresToItsPlace) {
  const HWND window = StartedApp().mainWindow.window;
  ShowWindow(window, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(window));
  // A minimized window reports the place of its icon, so the rectangle is read only after
  // restoring. This also gives the shared window back to the other tests as it was.
  ShowWindow(window, SW_RESTORE);
  EXPECT_FALSE(IsIconic(window));
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 50);
  EXPECT_EQ(rect.top, 50);
  EXPECT_EQ(rect.right - rect.left, 280);
  EXPECT_EQ(rect.bottom - rect.top, 365);
}

TEST(StartUp, FileDialogsGetTheirFiltersAndTheMainWindowAsOwner) {
  const Application& a = StartedApp();
  using namespace std::string_literals;
  // The s suffix keeps the NULs inside the literal. Without it the std::string would end at the
  // first one, after "Text files(*.txt)", and the patterns would go unchecked.
  EXPECT_TRUE(HasFilters(a.openDialog, "Text files(*.txt)\0*.txt\0All files(*.*)\0*.*\0"s)) << a.openDialog.filter;
  EXPECT_TRUE(HasFilters(a.saveDialog, "HTML files(*.html,*.htm)\0*.html;*.htm\0All files(*.*)\0*.*\0"s))
      << a.saveDialog.filter;
  EXPECT_EQ(a.openDialog.owner, a.mainWindow.window);
  EXPECT_EQ(a.saveDialog.owner, a.mainWindow.window);
}

TEST(StartUp, LoadsTheKeyboardShortcuts) { EXPECT_NE(StartedApp().accelerators, nullptr); }

}  // namespace
