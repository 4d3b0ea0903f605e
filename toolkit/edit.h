// A single-line edit field.
#pragma once

#include "control.h"

class iEdit : public iControl {
 public:
  bool Create(iControl& parent, const std::string& text);
  bool Create(HWND parent, const std::string& text);
  // Selects count characters from start; a count of 0 only places the caret.
  LRESULT SetSel(int start, int count);
};
