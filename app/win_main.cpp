// Tessary.exe: the entry point of the window program.
#include <windows.h>

#include "app/main_window_feedback.h"
#include "app/message_loop.h"
#include "app/start_up.h"
#include "convert/messages.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  try {
    StartUp(instance);
    RunMessageLoop();
  } catch (...) {
    // Only the standard library throws here, when a text does not fit in memory.
    ShowErrorBox(kOutOfMemoryMessage);
  }
  return 1;
}
