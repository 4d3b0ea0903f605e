// Opening the page and the home page through the shell, with handlers of the
// test's own in place of the system's (HKEY_CLASSES_ROOT is redirected for
// this process): a page is shown by the handler of .html pages whatever its
// name, and what cannot be opened is reported with the reason.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "commands.h"
#include "main_window_feedback.h"
#include "modal_answerer.h"
#include "product_info.h"
#include "started_app.h"
#include "temp_folder.h"

namespace {

const char kClasses[] = "Software\\Tessary Tests\\Classes";

// The classes the shell sees while the test runs: with a recorder, a handler
// that writes what it was asked to open into a file, for .html pages and
// https addresses; without, none at all.
class TestClasses {
 public:
  explicit TestClasses(const std::string& recorder) {
    RegDeleteTreeA(HKEY_CURRENT_USER, kClasses);
    RegCreateKeyExA(HKEY_CURRENT_USER, kClasses, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &classes_, nullptr);
    if (!recorder.empty()) {
      const std::string command = "cmd.exe /c echo %1> \"" + recorder + "\"";
      Set(".html", "TestPage");
      Set("TestPage\\shell\\open\\command", command);
      Set("https\\shell\\open\\command", command);
      Set("https", "URL:HyperText Transfer Protocol with Privacy");
      RegSetKeyValueA(classes_, "https", "URL Protocol", REG_SZ, "", 1);
    }
    RegOverridePredefKey(HKEY_CLASSES_ROOT, classes_);
  }
  ~TestClasses() {
    RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    RegCloseKey(classes_);
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tessary Tests");
  }

 private:
  void Set(const char* key, const std::string& value) {
    RegSetKeyValueA(classes_, key, nullptr, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
  }
  HKEY classes_{};
};

// The line the recorder wrote, once it has written it whole.
std::string Recorded(const std::string& path) {
  std::string text;
  for (int wait = 0; wait < 200 && !text.ends_with('\n'); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    text = TempFolder::Read(path);
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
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
  } cases[] = {
      {"page", [](const std::string& path) { MainWindowFeedback().OpenDocument(path); },
       "Error while opening dest. file\n" + page + "\n"},
      {"home page", [](const std::string&) { OpenWebSite(); },
       std::string("Error while opening web site\n") + TESSARY_HOME_PAGE + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModalAnswerer answerer(AnswerWith(IDOK));
    c.open(page);
    ASSERT_EQ(answerer.seen.size(), 1u);
    const SeenModal& box = answerer.seen[0];
    EXPECT_EQ(box.caption, "Tessary");
    EXPECT_TRUE(box.hasIcon);
    EXPECT_TRUE(box.text.starts_with(c.start) && box.text.size() > c.start.size()) << box.text;
  }
}

}  // namespace
