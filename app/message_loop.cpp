#include "message_loop.h"

#include "application.h"

void HandleMessage(MSG& message) {
  if (TranslateAcceleratorA(app.mainWindow.window, app.accelerators, &message)) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

void RunMessageLoop() {
  MSG message;
  // 0 is WM_QUIT; -1, a failure, must not spin the loop either.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) HandleMessage(message);
}
