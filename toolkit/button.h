// A push button.
#pragma once

#include "control.h"

class iButton : public iControl {
 public:
  // Geometry values of -1 take the defaults 0, 0, 75 x 27.
  bool Create(iControl& parent, const std::string& text, int x, int y, int width, int height,
              bool visible);
};
