// The main window's procedure and the routing of its commands.
#pragma once

#include <windows.h>

#include "commands.h"

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The command a WM_COMMAND stands for: a button by its handle, else a keyboard
// shortcut by its id; nullptr for anything else (a check box, an edit).
Command CommandFor(HWND control, WORD id);
// What an edit's notification asks for: a path settled when the source or
// destination edit loses the focus; nullptr for anything else.
Command EditNotificationFor(HWND control, WORD code);
