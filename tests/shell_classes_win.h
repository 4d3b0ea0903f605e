// Handlers of a test's own in place of the system's: HKEY_CLASSES_ROOT is
// redirected for this process while a TestClasses exists.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

#include "temp_folder.h"

inline constexpr char kClasses[] = "Software\\Tessary Tests\\Classes";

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
inline std::string Recorded(const std::string& path) {
  std::string text;
  for (int wait = 0; wait < 200 && !text.ends_with('\n'); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    text = TempFolder::Read(path);
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}
