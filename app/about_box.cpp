#include "about_box.h"

#include "application.h"
#include "commands.h"
#include "resource.h"

void ShowAbout() {
  // Modal and owned by the main window; without a centring style it opens at
  // the top left of the main window's client area.
  DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ABOUT), app.mainWindow.window,
                  AboutDialogProc, 0);
}

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;  // the system gives the focus to the first tab stop, OK
    case WM_CLOSE:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
        case IDC_ABOUT_OK: EndDialog(dialog, IDOK); break;
      }
      return TRUE;
  }
  return FALSE;
}
