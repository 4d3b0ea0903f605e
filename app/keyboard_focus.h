// The keyboard in the main window as in a dialog: the focus comes back to the
// control that had it after a box, a dialog or a conversion, and Enter
// presses the focused push button, else Convert, which shows as the default.
#pragma once

#include <windows.h>

// After each message of the loop: notes the focused control and gives the
// default look to the button Enter would press.
void FollowFocus();

// Notes the focused control, when the window loses the activation to a box or a dialog.
void NoteFocus();

// On activation and after a conversion.
void RestoreFocus();

// The command Enter runs, for DM_GETDEFID.
WORD DefaultCommandId();

// WM_NEXTDLGCTL, which the system sends for the access key of a label: the
// focus goes to the control given (lParam set) or to the next or previous
// (wParam set) tab stop.
void MoveFocus(WPARAM wParam, LPARAM lParam);
