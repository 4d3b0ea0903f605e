// The program's main window, started once for the whole test run as Tessary.exe starts it.
#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "application.h"

// What a child control of the main window looked like right after start-up.
struct ControlAtStart {
  std::string className;
  std::string text;
  RECT rect{};  // in the main window's client area
  bool visible{};
  int id{};
  // A button's check state; the progress bar's position.
  LRESULT state{};
};

// Starts the program on first use, with no switches remembered.
Application& StartedApp();
const std::map<HWND, ControlAtStart>& ControlsAtStart();
// The control that had the keyboard focus right after start-up.
HWND FocusAtStart();

// Runs the thread's queued messages through the program's loop step.
void PumpMessages();
// Runs the program's loop until no conversion runs; a conversion that runs on
// for half a minute fails the test.
void WaitForConversion();
