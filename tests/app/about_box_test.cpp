// The About box: where it opens, what it says and the four ways to close it.
#include <gtest/gtest.h>

#include <sstream>

#include "about_box.h"
#include "commands.h"
#include "modal_answerer.h"
#include "product_info.h"
#include "resource.h"
#include "started_app.h"

namespace {

// Splits at line feeds only, so a carriage return stays at the end of its line. A final line feed
// adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(AboutBox, OpensModalAtTheTopLeftOfTheClientArea) {
  const HWND mainWindow = StartedApp().mainWindow.window;
  std::string staticText;
  // ShowAbout returns only once the box is closed, so this callback has to read the text while the
  // box still exists and then click OK.
  ModalAnswerer answerer([&](HWND box, const SeenModal&) {
    char text[1024] = "";
    // Takes the first Static child of the box, the one whose text is checked below.
    GetWindowTextA(FindWindowExA(box, nullptr, "Static", nullptr), text, sizeof text);
    staticText = text;
    ClickButton(box, IDC_ABOUT_OK);
  });
  ShowAbout();
  // An assertion that stops the test, since seen[0] is read next.
  ASSERT_EQ(answerer.seen.size(), 1u);
  const SeenModal& box = answerer.seen[0];
  EXPECT_EQ(box.caption, "About Tessary 1.0");
  EXPECT_EQ(box.owner, mainWindow);
  EXPECT_FALSE(box.ownerEnabled);
  POINT clientOrigin{0, 0};
  // Turns the client area's origin, (0, 0), into screen coordinates so that it can be compared
  // with the box's.
  ClientToScreen(mainWindow, &clientOrigin);
  // The template places the box's own client area.
  EXPECT_EQ(box.clientOrigin.x, clientOrigin.x);
  EXPECT_EQ(box.clientOrigin.y, clientOrigin.y);
  EXPECT_TRUE(box.buttonIds.contains(IDC_ABOUT_OK));
  EXPECT_TRUE(IsWindowEnabled(mainWindow)) << "the main window stays disabled after the box";

  // Seven lines, each ended by CR LF.
  ASSERT_TRUE(staticText.ends_with("\r\n")) << staticText;
  std::vector<std::string> lines = Lines(staticText);
  ASSERT_EQ(lines.size(), 7u) << staticText;
  for (std::string& line : lines) {
    // The carriage return is checked and then removed, so that the comparisons below see the bare
    // line and a blank one equals "".
    ASSERT_TRUE(line.ends_with('\r')) << line;
    line.pop_back();
  }
  EXPECT_TRUE(lines[0].ends_with(" 1.0")) << lines[0];
  EXPECT_FALSE(lines[1].empty());
  EXPECT_EQ(lines[2], "");
  EXPECT_NE(lines[3].find('@'), std::string::npos) << lines[3];
  EXPECT_EQ(lines[4], TESSARY_HOME_PAGE);
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], "for more info see readme.txt");
}

// Opens the dialog directly through DialogBoxParamA, because the value it ends with is what tells
// confirming from cancelling: OK and Enter give IDOK, Esc and the close box give IDCANCEL.
TEST(AboutBox, ClosesByOkEnterEscAndTheCloseBox) {
  const struct {
    const char* way;
    ModalAnswerer::Answer answer;
    INT_PTR result;
  } ways[] = {
      {"OK", AnswerWith(IDC_ABOUT_OK), IDOK},
      {"Enter", [](HWND box, const SeenModal&) { PressKey(box, VK_RETURN); }, IDOK},
      {"Esc", [](HWND box, const SeenModal&) { PressKey(box, VK_ESCAPE); }, IDCANCEL},
      {"close box", [](HWND box, const SeenModal&) { ClickCloseBox(box); }, IDCANCEL},
  };
  const HWND mainWindow = StartedApp().mainWindow.window;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    // A new answerer for each way, so that the count below starts from nothing and proves that
    // exactly one box opened.
    ModalAnswerer answerer(way.answer);
    EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ABOUT), mainWindow,
                              AboutDialogProc, 0),
              way.result);
    EXPECT_EQ(answerer.seen.size(), 1u);
  }
}

}  // namespace
