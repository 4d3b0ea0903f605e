/*
 * Looks up items of the main window's system menu by exact text and turns them into commands. The
 * menu is fetched anew on every call, so no handle is kept here. A choice goes to the window as
 * WM_SYSCOMMAND, and a failed lookup gives command 0, which is sent all the same.
 */
#include "text_encoding_items.h"

#include "started_app.h"

MenuItem ItemAt(HMENU menu, int position) {
  char text[128] = "";
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING | MIIM_ID | MIIM_SUBMENU | MIIM_STATE | MIIM_FTYPE;
  info.dwTypeData = text;
  info.cch = sizeof text;
  if (!GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info)) return {};
  // The system may report an ID for an item that opens a submenu; 0 keeps it from passing for a
  // command.
  return {text, info.hSubMenu ? 0 : info.wID, info.hSubMenu, info.fState, info.fType};
}

namespace {

// The item with that text; an empty one where there is none.
MenuItem FindItem(HMENU menu, const std::string& text) {
  for (int position = 0; position < GetMenuItemCount(menu); ++position)
    if (MenuItem item = ItemAt(menu, position); item.text == text) return item;
  return {};
}

}  // namespace

int TextEncodingPosition(HMENU systemMenu) {
  for (int position = 0; position < GetMenuItemCount(systemMenu); ++position)
    if (ItemAt(systemMenu, position).text == "Text &encoding") return position;
  return -1;
}

HMENU TextEncodingMenu() {
  const HMENU systemMenu = GetSystemMenu(StartedApp().mainWindow.window, FALSE);
  const int position = TextEncodingPosition(systemMenu);
  return position < 0 ? nullptr : ItemAt(systemMenu, position).submenu;
}

UINT TextEncodingCommand(const std::string& family, const std::string& label) {
  HMENU menu = TextEncodingMenu();
  // An unknown family gives a null submenu and so command 0.
  if (!family.empty()) menu = FindItem(menu, family).submenu;
  return menu ? FindItem(menu, label).command : 0;
}

void PickTextEncoding(const std::string& family, const std::string& label) {
  SendMessageA(StartedApp().mainWindow.window, WM_SYSCOMMAND, TextEncodingCommand(family, label), 0);
}
