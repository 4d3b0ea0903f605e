// The common Save As dialog.
#pragma once

#include "os_base_dialog.h"

class iSaveDialog : public iOSBaseDialog {
 public:
  // True when the user confirmed a name.
  bool Execute();
};
