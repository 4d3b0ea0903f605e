// The program's top-level window, of the window class "iTopWindow".
#pragma once

#include "control.h"

class iTopWindow : public iControl {
 public:
  // The window is created hidden; parent is only remembered.
  bool Create(HWND parent, const std::string& title, WNDPROC procedure);
};
