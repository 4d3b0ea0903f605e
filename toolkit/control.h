// The base of every window wrapper: its handles and the operations all windows share.
#pragma once

#include <windows.h>

#include <string>

// A plain record, all zero until a wrapper's Create fills it in.
class iControl {
 public:
  HWND parent{};
  HWND window{};
  HINSTANCE instance{};

  // Any value of -1 keeps the window's current one.
  void Move(int x, int y, int width, int height);
  BOOL Show(int command);
  BOOL Enable(BOOL flag);
  bool SetText(const std::string& text);
  std::string GetText();
  DWORD GetStyle(bool extended);
  bool SetStyle(DWORD value, bool extended);
  bool RemoveStyle(DWORD bits, bool extended);
  void RefreshFrame();
  int GetLeft();
  int GetTop();
  int GetWidth();
  int GetHeight();
  LRESULT SetDefaultFont();
  // Redraws with the new font when redraw is set.
  LRESULT SetFont(HFONT font, bool redraw);
  // The dots per inch the window is shown at.
  UINT GetDpi();
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam);
};
