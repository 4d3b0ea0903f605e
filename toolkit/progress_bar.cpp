// A progress bar: docs for PROGRESS_CLASS and PBM_SETPOS.
#include "progress_bar.h"

#include <commctrl.h>

bool iProgressBar::Create(iControl& parent) { return Create(parent.window); }

// Keeps the system font: the bar shows no text.
bool iProgressBar::Create(HWND parent) {
  InitCommonControls();
  this->parent = parent;
  window = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD, 0, 0, 75, 20, parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  return window != nullptr;
}

LRESULT iProgressBar::SetPos(int position) { return Send(PBM_SETPOS, position, 0); }
