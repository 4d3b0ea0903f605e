// The top-level window: docs for RegisterClassExA and CreateWindowExA.
#include "top_window.h"

namespace {
const char className[] = "iTopWindow";
}

bool iTopWindow::Create(HWND parent, const std::string& title, WNDPROC procedure) {
  this->parent = parent;
  const HINSTANCE module = GetModuleHandleA(nullptr);

  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = module;
  windowClass.hIcon = LoadIconA(module, "MAINICON");
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  // Registering again fails harmlessly: the class from the first time is used.
  RegisterClassExA(&windowClass);

  // Neither WS_CHILD nor WS_POPUP: an overlapped window, which gets a title bar regardless.
  window = CreateWindowExA(WS_EX_CONTROLPARENT, className, title.c_str(),
                           WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                           50, 50, 350, 300, nullptr, nullptr, module, nullptr);
  SetDefaultFont();
  UpdateWindow(window);
  return window != nullptr;
}
