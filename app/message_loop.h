// The main message loop, with the keyboard shortcuts applied to every
// message and the keys of a dialog to the main window's.
#pragma once

#include <windows.h>

// A shortcut becomes a WM_COMMAND for the main window, whichever control has
// the focus; Esc stops a running conversion.
void HandleMessage(MSG& message);

// Runs until WM_QUIT.
void RunMessageLoop();
