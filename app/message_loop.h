// The main message loop, with the keyboard shortcuts applied to every message.
#pragma once

#include <windows.h>

// A shortcut becomes a WM_COMMAND for the main window, whichever control has the focus.
void HandleMessage(MSG& message);

// Runs until WM_QUIT.
void RunMessageLoop();
