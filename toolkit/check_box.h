// A check box that checks and unchecks itself when clicked.
#pragma once

#include "control.h"

class iCheckBox : public iControl {
 public:
  bool Create(iControl& parent, const std::string& text);
  bool Create(HWND parent, const std::string& text);
  // 0 unchecked, 1 checked, 2 indeterminate.
  int GetCheck();
  void SetCheck(int state);
};
