/*
 * Starts the program once per test process and keeps a snapshot of its main window as start-up
 * left it. StartedApp does this on its first call, and the snapshot getters go through it, so
 * tests can run in any order. PumpMessages and WaitForConversion take the place of the program's
 * own loop.
 */
#include "started_app.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include "commands.h"
#include "message_loop.h"
#include "remembered_switches.h"
#include "start_up.h"

namespace {

std::map<HWND, ControlAtStart> controlsAtStart;
HWND focusAtStart;

BOOL CALLBACK NoteControl(HWND child, LPARAM) {
  ControlAtStart control;
  char text[256] = "";
  GetClassNameA(child, text, sizeof text);
  control.className = text;
  GetWindowTextA(child, text, sizeof text);
  control.text = text;
  GetWindowRect(child, &control.rect);
  // From the screen to the parent's client area; the RECT is passed as its two corner points.
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&control.rect), 2);
  control.visible = IsWindowVisible(child);
  control.id = GetDlgCtrlID(child);
  const bool bar = _stricmp(control.className.c_str(), PROGRESS_CLASSA) == 0;
  control.state = SendMessageA(child, bar ? PBM_GETPOS : BM_GETCHECK, 0, 0);
  controlsAtStart[child] = control;
  return TRUE;
}

}  // namespace

Application& StartedApp() {
  static bool started = false;
  if (!started) {
    started = true;
    // What an earlier run of the tests remembered would change the start.
    RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKey);
    StartUp(GetModuleHandleA(nullptr));
    // Noted before the queued messages run, as these could change what start-up left.
    EnumChildWindows(app.mainWindow.window, NoteControl, 0);
    focusAtStart = GetFocus();
    PumpMessages();
  }
  return app;
}

const std::map<HWND, ControlAtStart>& ControlsAtStart() {
  StartedApp();
  return controlsAtStart;
}

HWND FocusAtStart() {
  StartedApp();
  return focusAtStart;
}

void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) HandleMessage(message);
}

void WaitForConversion() {
  const ULONGLONG limit = GetTickCount64() + 30000;
  while (ConversionRunning()) {
    if (GetTickCount64() > limit) {
      ADD_FAILURE() << "the conversion still runs";
      return;
    }
    // Wakes for a message or after 50 ms, so the time limit is checked even when no message comes.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    PumpMessages();
  }
}
