// Where the main window and its controls stand: the pixels of the layout at
// 96 dpi, scaled to the DPI the window is shown at.
#pragma once

#include <windows.h>

#include <vector>

#include "control.h"

struct Placement {
  iControl* control;
  int x, y, width, height;  // at 96 dpi, in the main window's client area
};

// The main window's outer size at 96 dpi.
inline constexpr SIZE kMainWindowSize{280, 365};

// The nineteen controls in the order they are created, with their places.
std::vector<Placement> ControlPlacements();

// pixels at 96 dpi, as many at dpi.
int Scaled(int pixels, UINT dpi);

// Moves control to its place at dpi.
void PlaceControl(iControl& control, UINT dpi);

// Every control moved to its place at dpi and given the font for it.
void LayOutControls(UINT dpi);

// WM_DPICHANGED: the window takes the rectangle the system suggests for the
// new DPI, and its controls are laid out again.
void LayOutWindow(UINT dpi, const RECT& suggested);
