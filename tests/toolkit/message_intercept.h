// Stands in front of a real window's procedure for one message: answers it and records its wParam.
#pragma once

#include <windows.h>

#include <vector>

class MessageIntercept {
 public:
  MessageIntercept(HWND window, UINT message, LRESULT answer);
  ~MessageIntercept();
  MessageIntercept(const MessageIntercept&) = delete;
  MessageIntercept& operator=(const MessageIntercept&) = delete;

  // The wParam of each intercepted message, in order.
  std::vector<WPARAM> wParams;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_;
  UINT message_;
  LRESULT answer_;
  WNDPROC original_;
};
