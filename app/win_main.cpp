// Tessary.exe: the entry point of the window program.
#include <windows.h>

#include "main_window_feedback.h"
#include "message_loop.h"
#include "messages.h"
#include "source_inputs.h"
#include "start_up.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  try {
    StartUp(instance);
    // "Open with", "Send to" and a drop on the program's icon name the file here.
    UseCommandLineSource(GetCommandLineW());
    RunMessageLoop();
  } catch (...) {
    // Only the standard library throws here, when a text does not fit in memory.
    ShowErrorBox(kOutOfMemoryMessage);
  }
  return 1;
}
