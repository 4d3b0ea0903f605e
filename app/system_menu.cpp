// The system menu's own items, one part per line: docs for GetSystemMenu and WM_SYSCOMMAND.
#include "system_menu.h"

#include "commands.h"
#include "text_encoding_menu.h"

namespace {

struct SystemMenuPart {
  void (*add)(HMENU systemMenu);
  bool (*run)(UINT command);  // false: not the part's command
};

constexpr SystemMenuPart kParts[] = {
    {AddTextEncodingMenu, ChooseTextEncoding},
};

// The position of the separator before the program's items.
int firstOwnPosition;

}  // namespace

void AddSystemMenuItems(HWND window) {
  const HMENU menu = GetSystemMenu(window, FALSE);
  firstOwnPosition = GetMenuItemCount(menu);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  for (const SystemMenuPart& part : kParts) part.add(menu);
}

bool RunSystemMenuCommand(UINT command) {
  for (const SystemMenuPart& part : kParts)
    if (part.run(command)) return true;
  return false;
}

void UpdateSystemMenu(HWND window) {
  const HMENU menu = GetSystemMenu(window, FALSE);
  const UINT state = ConversionRunning() ? MF_GRAYED : MF_ENABLED;
  for (int position = firstOwnPosition + 1; position < GetMenuItemCount(menu); ++position)
    EnableMenuItem(menu, static_cast<UINT>(position), MF_BYPOSITION | state);
}
