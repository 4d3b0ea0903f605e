// The main window's procedure and the routing of its commands.
#pragma once

#include <windows.h>

#include "commands.h"

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The command a WM_COMMAND stands for: a button by its handle, else a keyboard
// shortcut by its id; nullptr for anything else (a check box, an edit).
Command CommandFor(HWND control, WORD id);
// What an edit's notification asks for: the destination followed or held when
// the source or destination edit changes, a path settled when either loses
// the focus; nullptr for anything else.
Command EditNotificationFor(HWND control, WORD code);
