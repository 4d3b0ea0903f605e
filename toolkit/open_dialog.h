// The common Open dialog.
#pragma once

#include "os_base_dialog.h"

class iOpenDialog : public iOSBaseDialog {
 public:
  // True when the user confirmed a name.
  bool Execute();
};
