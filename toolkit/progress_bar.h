// A progress bar with the control's default range of 0 to 100.
#pragma once

#include "control.h"

class iProgressBar : public iControl {
 public:
  bool Create(iControl& parent);
  bool Create(HWND parent);
  // Returns the previous position.
  LRESULT SetPos(int position);
};
