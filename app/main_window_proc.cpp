#include "main_window_proc.h"

#include "application.h"
#include "keyboard_focus.h"
#include "main_window_feedback.h"
#include "messages.h"
#include "resource.h"
#include "source_inputs.h"
#include "system_menu.h"
#include "window_layout.h"
#include "window_thread_feedback.h"

namespace {

template <class Work>
void Guarded(Work work) {
  try {
    work();
  } catch (...) {
    // Only the standard library throws in this program, when a text does not
    // fit in memory or no thread can be started for a conversion.
    ShowErrorBox(kOutOfMemoryMessage);
  }
}

void Run(Command command) {
  if (command) Guarded(command);
}

// Runs the command of one of the program's own items of the system menu; false for any other.
bool RunOwnSystemCommand(UINT command) {
  bool handled = false;
  Guarded([&] { handled = RunSystemMenuCommand(command); });
  return handled;
}

}  // namespace

Command CommandFor(HWND control, WORD id) {
  const struct {
    const iButton& button;
    Command command;
  } buttons[] = {
      {app.aboutButton, ShowAbout},
      {app.webSiteButton, OpenWebSite},
      {app.browseSourceButton, BrowseSource},
      {app.browseDestinationButton, BrowseDestination},
      {app.convertButton, Convert},
  };
  // A shortcut's WM_COMMAND carries no handle, which must not match a button that was never created.
  if (control) {
    for (const auto& [button, command] : buttons)
      if (control == button.window) return command;
  }
  switch (id) {
    case IDM_ABOUT: return ShowAbout;
    case IDM_CONVERT: return Convert;
    case IDM_WEB_SITE: return OpenWebSite;
    case IDM_BROWSE_SOURCE: return BrowseSource;
    case IDM_BROWSE_DESTINATION: return BrowseDestination;
  }
  return nullptr;
}

Command EditNotificationFor(HWND control, WORD code) {
  if (!control) return nullptr;
  if (control == app.sourceEdit.window) {
    if (code == EN_CHANGE) return SourceEditChanged;
    if (code == EN_KILLFOCUS) return SourceEditLeft;
  }
  if (control == app.destinationEdit.window) {
    if (code == EN_CHANGE) return DestinationEditChanged;
    if (code == EN_KILLFOCUS) return DestinationEditLeft;
  }
  return nullptr;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      break;
    case WM_CLOSE:
      // The window stays until the conversion has stopped and left the old page.
      if (ConversionRunning()) {
        CloseWhenStopped();
        return 0;
      }
      break;
    case WM_COMMAND: {
      const HWND control = reinterpret_cast<HWND>(lParam);
      Run(EditNotificationFor(control, HIWORD(wParam)));
      if (ConversionRunning()) break;
      // Wine sends the items of the system menu's submenus as WM_COMMAND from a menu, Windows as WM_SYSCOMMAND.
      if (!control && HIWORD(wParam) == 0 && RunOwnSystemCommand(LOWORD(wParam))) break;
      const Command command = CommandFor(control, LOWORD(wParam));
      // Ctrl+E and Enter leave the focus in the edit, which has not lost it yet.
      if (command == Convert) Run(SettleTypedPaths);
      Run(command);
      break;
    }
    case WM_SYSCOMMAND:
      // The system keeps the low four bits for itself. While a conversion
      // runs, the program's items start nothing, as its buttons start nothing.
      if (!ConversionRunning() && RunOwnSystemCommand(wParam & 0xFFF0)) return 0;
      break;
    case WM_INITMENUPOPUP:
      if (HIWORD(lParam)) UpdateSystemMenu(window);
      break;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wParam) Guarded(EndSession);
      return 0;
    case WM_DROPFILES:
      // A drop made as the conversion began is released unread.
      if (ConversionRunning())
        DragFinish(reinterpret_cast<HDROP>(wParam));
      else
        Guarded([wParam] { UseDroppedFiles(reinterpret_cast<HDROP>(wParam)); });
      break;
    case WM_ACTIVATE: {
      if (LOWORD(wParam) == WA_INACTIVE) NoteFocus();
      // The system gives the focus to the window itself; it goes on to the control that had it.
      const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) RestoreFocus();
      return result;
    }
    case DM_GETDEFID:
      return MAKELRESULT(DefaultCommandId(), DC_HASDEFID);
    case WM_NEXTDLGCTL:
      MoveFocus(wParam, lParam);
      return 0;
    case WM_DPICHANGED:
      Guarded([wParam, lParam] { LayOutWindow(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); });
      return 0;
    case kRunSentCall:
      RunSentCall(lParam);
      return 0;
    case kConversionEnded:
      Guarded([wParam] { ConversionEnded(wParam); });
      return 0;
    case WM_TIMER:
      if (!IsStopTimer(wParam)) break;
      Guarded(WhileStopping);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
