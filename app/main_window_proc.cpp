#include "main_window_proc.h"

#include "application.h"
#include "main_window_feedback.h"
#include "messages.h"
#include "resource.h"
#include "source_inputs.h"

namespace {

template <class Work>
void Guarded(Work work) {
  try {
    work();
  } catch (...) {
    // Only the standard library throws in this program, and only when a text
    // does not fit in memory.
    ShowErrorBox(kOutOfMemoryMessage);
  }
}

void Run(Command command) {
  if (command) Guarded(command);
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
  if (!control || code != EN_KILLFOCUS) return nullptr;
  if (control == app.sourceEdit.window) return SourceEditLeft;
  if (control == app.destinationEdit.window) return DestinationEditLeft;
  return nullptr;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      break;
    case WM_COMMAND: {
      const HWND control = reinterpret_cast<HWND>(lParam);
      Run(EditNotificationFor(control, HIWORD(wParam)));
      const Command command = CommandFor(control, LOWORD(wParam));
      // Ctrl+E leaves the focus in the edit, which has not lost it yet.
      if (command == Convert) Run(SettleTypedPaths);
      Run(command);
      break;
    }
    case WM_DROPFILES:
      Guarded([wParam] { UseDroppedFiles(reinterpret_cast<HDROP>(wParam)); });
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
