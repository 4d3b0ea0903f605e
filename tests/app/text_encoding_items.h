// The main window's Text encoding submenu as a user finds it in the system menu.
#pragma once

#include <windows.h>

#include <string>

struct MenuItem {
  std::string text;
  UINT command{};  // 0 for a separator or a submenu
  HMENU submenu{};
  UINT state{};  // MFS_CHECKED, MFS_GRAYED, ...
  UINT type{};   // MFT_SEPARATOR, MFT_RADIOCHECK, ...
};

MenuItem ItemAt(HMENU menu, int position);

// The system menu's item that opens the submenu, and the submenu; nullptr without one.
int TextEncodingPosition(HMENU systemMenu);
HMENU TextEncodingMenu();

// The command of the item with that label in the family of that name (as
// the submenu shows them, access keys and all); empty family: the submenu's own.
UINT TextEncodingCommand(const std::string& family, const std::string& label);
// Chooses it as the user would, with the command the system sends for it.
void PickTextEncoding(const std::string& family, const std::string& label);
