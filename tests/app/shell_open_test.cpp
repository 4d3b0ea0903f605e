// Opening the page and the home page through the shell, with handlers of the
// test's own in place of the system's (HKEY_CLASSES_ROOT is redirected for
// this process): a page is shown by the handler of .html pages whatever its
// name, and what cannot be opened is reported with the reason.
#include <gtest/gtest.h>

#include <filesystem>

#include "commands.h"
#include "main_window_feedback.h"
#include "modal_answerer.h"
#include "product_info.h"
#include "shell_classes_win.h"
#include "started_app.h"
#include "temp_folder.h"

namespace {

std::string SystemMessage(DWORD code) {
  char text[512] = "";
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text, sizeof text,
                 nullptr);
  return text;
}

TEST(ShellOpen, APageIsShownAsAPageWhateverItsName) {
  StartedApp();
  TempFolder folder;
  const std::string record = folder.Path("opened.txt"), ran = folder.Path("ran.txt");
  const TestClasses classes(record);
  // Run, it would leave a file behind.
  const std::string page = folder.Write("notes.bat", "@echo ran> \"" + ran + "\"\r\n");
  ModalAnswerer answerer(Dismiss());
  MainWindowFeedback().OpenDocument(page);
  EXPECT_EQ(Recorded(record), page);
  EXPECT_TRUE(answerer.seen.empty()) << answerer.seen[0].text;
  EXPECT_FALSE(std::filesystem::exists(ran)) << "the page was run";
}

TEST(ShellOpen, TheHomePageOpensWithTheHandlerOfItsAddress) {
  StartedApp();
  TempFolder folder;
  const std::string record = folder.Path("opened.txt");
  const TestClasses classes(record);
  ModalAnswerer answerer(Dismiss());
  OpenWebSite();
  EXPECT_EQ(Recorded(record), TESSARY_HOME_PAGE);
  EXPECT_TRUE(answerer.seen.empty()) << answerer.seen[0].text;
}

TEST(ShellOpen, WhatNothingCanOpenIsReportedWithTheReason) {
  StartedApp();
  TempFolder folder;
  const std::string page = folder.Write("notes.html", "<HTML></HTML>");
  const TestClasses none("");
  const struct {
    const char* name;
    void (*open)(const std::string& page);
    std::string start;
    DWORD reason;  // 0: any the system gives
  } cases[] = {
      {"page", [](const std::string& path) { MainWindowFeedback().OpenDocument(path); },
       "Error while opening dest. file\n" + page + "\n", ERROR_NO_ASSOCIATION},
      {"home page", [](const std::string&) { OpenWebSite(); },
       std::string("Error while opening web site\n") + TESSARY_HOME_PAGE + "\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModalAnswerer answerer(AnswerWith(IDOK));
    c.open(page);
    ASSERT_EQ(answerer.seen.size(), 1u);
    const SeenModal& box = answerer.seen[0];
    EXPECT_EQ(box.caption, "Tessary");
    EXPECT_TRUE(box.hasIcon);
    ASSERT_TRUE(box.text.starts_with(c.start) && box.text.size() > c.start.size()) << box.text;
    // Where the last error says nothing, the shell's own result tells why.
    const std::string reason = box.text.substr(c.start.size());
    EXPECT_NE(reason, "Success");
    EXPECT_FALSE(SystemMessage(ERROR_SUCCESS).starts_with(reason)) << reason;
    if (c.reason) {
      EXPECT_TRUE(SystemMessage(c.reason).starts_with(reason)) << reason;
    }
  }
}

}  // namespace
