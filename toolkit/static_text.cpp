// A text label: docs for the STATIC window class.
#include "static_text.h"

bool iStatic::Create(iControl& parent, const std::string& text) { return Create(parent.window, text); }

bool iStatic::Create(HWND parent, const std::string& text) {
  this->parent = parent;
  window = CreateWindowExA(0, "STATIC", text.c_str(), WS_CHILD, 0, 0, 75, 20, parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  SetDefaultFont();
  return window != nullptr;
}
