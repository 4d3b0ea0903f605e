// The controls' font: the system's GUI font, made for the DPI the window is
// shown at, in an outline face above 96 dpi. The stock font is made once,
// for the DPI of the system at log-on.
#pragma once

#include <windows.h>

#include <span>

#include "control.h"

class GuiFont {
 public:
  GuiFont() = default;
  GuiFont(const GuiFont&) = delete;
  GuiFont& operator=(const GuiFont&) = delete;
  ~GuiFont();

  // Gives every control the font for dpi, then deletes the one they had.
  // The controls are not drawn again.
  void ApplyTo(std::span<iControl* const> controls, UINT dpi);

 private:
  HFONT font_{};
};
