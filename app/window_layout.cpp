/*
 * Keeps the layout in one table of 96 dpi pixels and scales its numbers only when a control is
 * moved. PlaceControl finds one control's row by address; LayOutControls goes through the whole
 * table, then sets the font and repaints. A change of DPI enters at LayOutWindow, which sizes the
 * window before its controls.
 */
#include "window_layout.h"

#include <algorithm>

#include "application.h"

std::vector<Placement> ControlPlacements() {
  Application& a = app;
  return {
      {&a.sourceLabel, 15, 12, 75, 20},
      {&a.sourceEdit, 70, 10, 170, 20},
      {&a.destinationLabel, 15, 37, 75, 20},
      {&a.destinationEdit, 70, 35, 170, 20},
      {&a.browseSourceButton, 242, 10, 22, 21},
      {&a.browseDestinationButton, 242, 35, 22, 21},
      {&a.titleLabel, 15, 62, 75, 20},
      {&a.titleEdit, 70, 60, 170, 20},
      {&a.preTagSwitch, 15, 90, 100, 20},
      {&a.brTagsSwitch, 120, 90, 100, 20},
      {&a.spacesSwitch, 15, 120, 200, 20},
      {&a.angleBracketsSwitch, 15, 150, 200, 20},
      {&a.quotesSwitch, 15, 180, 200, 20},
      {&a.ampersandsSwitch, 15, 210, 200, 20},
      {&a.statusLabel, 15, 240, 200, 20},
      {&a.progressBar, 15, 270, 247, 20},
      {&a.aboutButton, 15, 297, 75, 27},
      {&a.webSiteButton, 103, 297, 75, 27},
      {&a.convertButton, 190, 297, 75, 27},
  };
}

// MulDiv rounds to the nearest pixel: 15 at 144 dpi is 22.5 and gives 23.
int Scaled(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI); }

void PlaceControl(iControl& control, UINT dpi) {
  const std::vector<Placement> placements = ControlPlacements();
  const auto place = std::ranges::find(placements, &control, &Placement::control);
  // A control that has no row in the table stays where it is.
  if (place == placements.end()) return;
  control.Move(Scaled(place->x, dpi), Scaled(place->y, dpi), Scaled(place->width, dpi), Scaled(place->height, dpi));
}

void LayOutControls(UINT dpi) {
  std::vector<iControl*> texts;
  for (const Placement& place : ControlPlacements()) {
    PlaceControl(*place.control, dpi);
    // The progress bar shows no text, so it gets no font.
    if (place.control != &app.progressBar) texts.push_back(place.control);
  }
  app.font.ApplyTo(texts, dpi);
  RedrawWindow(app.mainWindow.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void LayOutWindow(UINT dpi, const RECT& suggested) {
  // SetWindowPos takes a width and a height, not the far corner.
  SetWindowPos(app.mainWindow.window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  LayOutControls(dpi);
}
