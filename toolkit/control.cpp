// Window operations: docs for MoveWindow, GetWindowPlacement, SetWindowLongA, SetWindowPos, GetDpiForWindow.
#include "control.h"

#include <cstring>

#include "bit_helpers.h"

void iControl::Move(int x, int y, int width, int height) {
  if (x == -1) x = GetLeft();
  if (y == -1) y = GetTop();
  if (width == -1) width = GetWidth();
  if (height == -1) height = GetHeight();
  MoveWindow(window, x, y, width, height, TRUE);
  UpdateWindow(window);
}

BOOL iControl::Show(int command) { return ShowWindow(window, command); }

BOOL iControl::Enable(BOOL flag) { return EnableWindow(window, flag); }

bool iControl::SetText(const std::string& text) { return SetWindowTextA(window, text.c_str()) != 0; }

std::string iControl::GetText() {
  const int length = GetWindowTextLengthA(window);
  std::string text(length + 1, '\0');
  GetWindowTextA(window, text.data(), length + 1);
  // The text may have become shorter since its length was asked for.
  text.resize(std::strlen(text.c_str()));
  return text;
}

DWORD iControl::GetStyle(bool extended) {
  return GetWindowLongA(window, extended ? GWL_EXSTYLE : GWL_STYLE);
}

bool iControl::SetStyle(DWORD value, bool extended) {
  SetLastError(0);
  SetWindowLongA(window, extended ? GWL_EXSTYLE : GWL_STYLE, value);
  RefreshFrame();
  return GetLastError() == 0;
}

bool iControl::RemoveStyle(DWORD bits, bool extended) {
  DWORD value = GetStyle(extended);
  ClearBitsIfAllSet(value, bits);
  return SetStyle(value, extended);
}

// A changed style takes effect only once the frame is recalculated; a visible window stays shown.
void iControl::RefreshFrame() {
  UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED;
  if (IsWindowVisible(window)) flags |= SWP_SHOWWINDOW;
  SetWindowPos(window, nullptr, 0, 0, 0, 0, flags);
}

// The normal (restored) position, in work-area coordinates for a top-level window.
int iControl::GetLeft() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(window, &placement);
  return placement.rcNormalPosition.left;
}

int iControl::GetTop() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(window, &placement);
  return placement.rcNormalPosition.top;
}

int iControl::GetWidth() {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect.right - rect.left;
}

int iControl::GetHeight() {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect.bottom - rect.top;
}

LRESULT iControl::SetDefaultFont() {
  return Send(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
}

LRESULT iControl::SetFont(HFONT font, bool redraw) {
  return Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

// Windows 10 1607 and later know each window's DPI; on older systems, which
// the program still runs on, every window has the screen's.
UINT iControl::GetDpi() {
  using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowCall>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow) return getDpiForWindow(window);
  const HDC screen = GetDC(nullptr);
  const UINT dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

LRESULT iControl::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(window, message, wParam, lParam);
}
