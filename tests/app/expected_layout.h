// The main window's nineteen controls as start-up makes them, in the order of
// creation, with their places in pixels at 96 dpi.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string_view>
#include <vector>

#include "application.h"

struct ExpectedControl {
  const iControl* control;
  const char* className;
  std::string_view text;
  RECT rect;      // in the main window's client area, at 96 dpi
  LRESULT state;  // check state, or the bar's position
};

inline std::vector<ExpectedControl> ExpectedLayout(const Application& a) {
  return {
      {&a.sourceLabel, "Static", "S&ource file:", {15, 12, 90, 32}, 0},
      {&a.sourceEdit, "Edit", "", {70, 10, 240, 30}, 0},
      {&a.destinationLabel, "Static", "Dest. &file:", {15, 37, 90, 57}, 0},
      {&a.destinationEdit, "Edit", "", {70, 35, 240, 55}, 0},
      {&a.browseSourceButton, "Button", ">>", {242, 10, 264, 31}, 0},
      {&a.browseDestinationButton, "Button", ">>", {242, 35, 264, 56}, 0},
      {&a.titleLabel, "Static", "&Title:", {15, 62, 90, 82}, 0},
      {&a.titleEdit, "Edit", "", {70, 60, 240, 80}, 0},
      {&a.preTagSwitch, "Button", "Use <&PRE> tag", {15, 90, 115, 110}, BST_UNCHECKED},
      {&a.brTagsSwitch, "Button", "Insert <&BR> tags", {120, 90, 220, 110}, BST_CHECKED},
      {&a.spacesSwitch, "Button", "Replace spaces with &&&nbsp", {15, 120, 215, 140}, BST_UNCHECKED},
      {&a.angleBracketsSwitch, "Button", "Replace < and > with &&&lt and &&gt", {15, 150, 215, 170}, BST_CHECKED},
      {&a.quotesSwitch, "Button", "Replace \" with &&q&uot", {15, 180, 215, 200}, BST_CHECKED},
      {&a.ampersandsSwitch, "Button", "Replace && with &&a&mp", {15, 210, 215, 230}, BST_CHECKED},
      {&a.statusLabel, "Static", "", {15, 240, 215, 260}, 0},
      {&a.progressBar, PROGRESS_CLASSA, "", {15, 270, 262, 290}, 0},
      {&a.aboutButton, "Button", "About...", {15, 297, 90, 324}, 0},
      {&a.webSiteButton, "Button", "Web site", {103, 297, 178, 324}, 0},
      {&a.convertButton, "Button", "Convert", {190, 297, 265, 324}, 0},
  };
}

// The main window's outer size at 96 dpi.
inline constexpr SIZE kExpectedWindowSize{280, 365};
