// A push button: docs for the BUTTON window class.
#include "button.h"

// Creates the child hidden, shows it on request and reports at the end whether creation succeeded.
// Since -1 selects a default, a button cannot be placed at coordinate -1.
bool iButton::Create(iControl& parent, const std::string& text, int x, int y, int width, int height,
                     bool visible) {
  this->parent = parent.window;
  instance = reinterpret_cast<HINSTANCE>(GetWindowLongA(this->parent, GWL_HINSTANCE));
  if (x == -1) x = 0;
  if (y == -1) y = 0;
  if (width == -1) width = 75;
  if (height == -1) height = 27;
  window = CreateWindowExA(0, "BUTTON", text.c_str(), WS_CHILD | BS_PUSHBUTTON, x, y, width, height,
                           this->parent, nullptr, GetModuleHandleA(nullptr), nullptr);
  // WS_VISIBLE was left out at creation, so this call decides whether the button appears.
  ShowWindow(window, visible ? SW_SHOW : SW_HIDE);
  SetDefaultFont();
  return window != nullptr;
}
