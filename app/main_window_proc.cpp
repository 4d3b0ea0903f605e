#include "app/main_window_proc.h"

#include "app/application.h"
#include "app/main_window_feedback.h"
#include "app/resource.h"
#include "convert/messages.h"

namespace {

void Run(Command command) {
  if (!command) return;
  try {
    command();
  } catch (...) {
    // Only the standard library throws in this program, and only when a text
    // does not fit in memory.
    ShowErrorBox(kOutOfMemoryMessage);
  }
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

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      break;
    case WM_COMMAND:
      Run(CommandFor(reinterpret_cast<HWND>(lParam), LOWORD(wParam)));
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
