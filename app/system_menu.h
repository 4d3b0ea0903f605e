// The window's system menu (Alt+Space): the system's items, then a separator
// and the program's own, whose commands arrive as WM_SYSCOMMAND.
#pragma once

#include <windows.h>

void AddSystemMenuItems(HWND window);

// Runs the command of one of the program's items; false for any other
// command, which is the system's.
bool RunSystemMenuCommand(UINT command);

// As the menu opens: the program's items are greyed while a conversion runs,
// which goes on with the choices it started with.
void UpdateSystemMenu(HWND window);
