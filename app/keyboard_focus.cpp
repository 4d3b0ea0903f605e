// Docs for DM_GETDEFID, WM_NEXTDLGCTL and BM_SETSTYLE.
#include "keyboard_focus.h"

#include "application.h"
#include "resource.h"

namespace {

struct CommandButton {
  iButton& button;
  WORD id;
};

CommandButton DefaultButton() {
  const HWND focus = GetFocus();
  // A null focus must match nothing, since a button that was never created has a null handle too.
  for (const CommandButton& pushed : {CommandButton{app.browseSourceButton, IDM_BROWSE_SOURCE},
                                      CommandButton{app.browseDestinationButton, IDM_BROWSE_DESTINATION},
                                      CommandButton{app.aboutButton, IDM_ABOUT},
                                      CommandButton{app.webSiteButton, IDM_WEB_SITE}})
    if (focus && focus == pushed.button.window) return pushed;
  return {app.convertButton, IDM_CONVERT};
}

}  // namespace

void NoteFocus() {
  const HWND focus = GetFocus();
  // IsChild is false for the main window itself, so when disabled buttons leave it the focus
  // during a conversion, the control to return to stays remembered.
  if (focus && IsChild(app.mainWindow.window, focus)) app.focus = focus;
}

void FollowFocus() {
  NoteFocus();
  const HWND defaultButton = DefaultButton().button.window;
  for (iButton* button :
       {&app.browseSourceButton, &app.browseDestinationButton, &app.aboutButton, &app.webSiteButton, &app.convertButton}) {
    const bool shown = (button->GetStyle(false) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    // This runs after every message, so only a button whose look is out of date is redrawn: focus
    // moving from an edit to About changes just Convert and About.
    if (shown != (button->window == defaultButton))
      button->Send(BM_SETSTYLE, shown ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON, TRUE);
  }
}

void RestoreFocus() {
  // A control disabled since it was noted cannot take the keyboard, so the source edit stands in.
  const HWND focus = app.focus && IsWindowEnabled(app.focus) ? app.focus : app.sourceEdit.window;
  if (focus) SetFocus(focus);
}

WORD DefaultCommandId() { return DefaultButton().id; }

void MoveFocus(WPARAM wParam, LPARAM lParam) {
  const HWND window = app.mainWindow.window;
  const HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                   : GetNextDlgTabItem(window, GetFocus(), static_cast<BOOL>(wParam));
  if (next) SetFocus(next);
}
