#include "message_loop.h"

#include "application.h"
#include "commands.h"
#include "keyboard_focus.h"

namespace {

// Esc stops a conversion wherever the focus is, also when a disabled button
// left the window without one.
bool IsStopKey(const MSG& message) {
  return (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) && message.wParam == VK_ESCAPE &&
         ConversionRunning() &&
         (message.hwnd == app.mainWindow.window || IsChild(app.mainWindow.window, message.hwnd));
}

}  // namespace

void HandleMessage(MSG& message) {
  if (IsStopKey(message))
    StopConversion();
  // Tab, Shift+Tab, Enter, Space and the access keys work as in a dialog.
  else if (!TranslateAcceleratorA(app.mainWindow.window, app.accelerators, &message) &&
           !IsDialogMessageA(app.mainWindow.window, &message)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  FollowFocus();
}

void RunMessageLoop() {
  MSG message;
  // 0 is WM_QUIT; -1, a failure, must not spin the loop either.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) HandleMessage(message);
}
