// A text label.
#pragma once

#include "control.h"

// Adds two ways to create the control, under another control or a raw HWND.
class iStatic : public iControl {
 public:
  bool Create(iControl& parent, const std::string& text);
  bool Create(HWND parent, const std::string& text);
};
