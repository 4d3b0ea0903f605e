// A window holding one of each control, photographed so that a person can look at it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "button.h"
#include "check_box.h"
#include "edit.h"
#include "progress_bar.h"
#include "static_text.h"
#include "top_window.h"

namespace {

// Wine runs a Unix program as readily as a Windows one; its path is seen through drive Z:.
std::string WindowsPathOf(std::string unixPath) {
  for (char& c : unixPath) {
    if (c == '/') c = '\\';
  }
  return "Z:" + unixPath;
}

void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// Wine gives no exit code of a Unix program: the picture is taken under a temporary name and
// renamed when complete.
bool TakeScreenshot(const RECT& area, const std::string& file) {
  const std::string partial = file + ".part";
  std::string command = "/bin/sh -c \"import -window root -crop " + std::to_string(area.right - area.left) +
                        "x" + std::to_string(area.bottom - area.top) + "+" + std::to_string(area.left) + "+" +
                        std::to_string(area.top) + " png:'" + partial + "' && mv '" + partial + "' '" + file +
                        "'\"";
  DeleteFileA(WindowsPathOf(file).c_str());
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (GetFileAttributesA(WindowsPathOf(file).c_str()) == INVALID_FILE_ATTRIBUTES) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    PumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace

TEST(ControlsScreenshot, ShowsOneOfEachControl) {
  iTopWindow top{};
  iStatic label{};
  iEdit edit{};
  iCheckBox box{};
  iProgressBar bar{};
  iButton button{};
  ASSERT_TRUE(top.Create(nullptr, "Tessary toolkit", DefWindowProcA));
  ASSERT_TRUE(label.Create(top, "Source file:"));
  ASSERT_TRUE(edit.Create(top, "C:\\Docs\\notes.txt"));
  ASSERT_TRUE(box.Create(top, "Replace quotes"));
  ASSERT_TRUE(bar.Create(top));
  ASSERT_TRUE(button.Create(top, "Convert", 10, 160, -1, -1, true));
  top.Move(-1, -1, 280, 240);
  label.Move(10, 10, 240, -1);
  edit.Move(10, 35, 240, 22);
  box.Move(10, 70, 240, -1);
  bar.Move(10, 105, 240, 18);
  box.SetCheck(1);
  bar.SetPos(60);
  edit.SetSel(0, 3);
  for (iControl* control : {static_cast<iControl*>(&label), static_cast<iControl*>(&edit),
                            static_cast<iControl*>(&box), static_cast<iControl*>(&bar)}) {
    control->Show(SW_SHOW);
  }
  top.Show(SW_SHOW);
  SetForegroundWindow(top.window);
  UpdateWindow(top.window);
  PumpMessages();

  RECT area{};
  GetWindowRect(top.window, &area);
  EXPECT_TRUE(TakeScreenshot(area, TOOLKIT_SCREENSHOT)) << "no picture in " << TOOLKIT_SCREENSHOT;
  DestroyWindow(top.window);
}
