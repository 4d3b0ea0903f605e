// Building the main window, its controls, dialogs and keyboard shortcuts.
#pragma once

#include <windows.h>

// Everything before the message loop; nothing in it is checked, so a part that
// cannot be made is simply missing.
void StartUp(HINSTANCE instance);
