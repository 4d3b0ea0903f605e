// The page style's items: docs for CheckMenuItem and EnableMenuItem.
#include "page_style_menu.h"

#include "application.h"
#include "keyboard_focus.h"
#include "remembered_switches.h"
#include "resource.h"

namespace {

HMENU menu;

bool Readable() { return app.pageStyle == PageStyle::Readable; }

UINT CheckOf(bool on) { return MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED); }

void ShowChoice() {
  CheckMenuItem(menu, IDM_READABLE_PAGE, CheckOf(Readable()));
  CheckMenuItem(menu, IDM_LINE_NUMBERS, CheckOf(app.lineNumbers));
  UpdatePageStyleItems(menu);
  EnableSwitches(false);
}

}  // namespace

void AddPageStyleItems(HMENU systemMenu) {
  menu = systemMenu;
  AppendMenuA(menu, MF_STRING, IDM_READABLE_PAGE, "Readable &page");
  AppendMenuA(menu, MF_STRING, IDM_LINE_NUMBERS, "&Line numbers");
  const ConversionOptions remembered = RememberedSwitches();
  app.pageStyle = remembered.style;
  app.lineNumbers = remembered.lineNumbers;
  ShowChoice();
}

// Like the switches, the choice is remembered at the next Convert.
bool ChoosePageStyle(UINT command) {
  if (command == IDM_READABLE_PAGE)
    app.pageStyle = Readable() ? PageStyle::Classic : PageStyle::Readable;
  else if (command == IDM_LINE_NUMBERS && Readable())
    app.lineNumbers = !app.lineNumbers;
  else
    return command == IDM_LINE_NUMBERS;
  ShowChoice();
  return true;
}

void UpdatePageStyleItems(HMENU systemMenu) {
  EnableMenuItem(systemMenu, IDM_LINE_NUMBERS, MF_BYCOMMAND | (Readable() ? MF_ENABLED : MF_GRAYED));
}

void EnableSwitches(bool held) {
  const bool on = !held && !Readable();
  for (iCheckBox* box : {&app.preTagSwitch, &app.brTagsSwitch, &app.spacesSwitch, &app.angleBracketsSwitch,
                         &app.quotesSwitch, &app.ampersandsSwitch})
    box->Enable(on);
  // A switch that had the focus loses it; it goes where it would after a box.
  if (!held && !GetFocus() && GetActiveWindow() == app.mainWindow.window) RestoreFocus();
}
