// Prints the visible windows of a running Tessary, for the end-to-end test to
// read what a user sees and to find where to click. One line per window:
//   window <TAB> caption <TAB> left,top,right,bottom of its client area on the screen
// then one per control, in the order of the windows (the order of creation,
// but for each ">>" right after its field), with its centre on the screen:
//   control <TAB> caption <TAB> number <TAB> class <TAB> x,y <TAB> enabled <TAB> checked <TAB> text
// and one per open menu, with where it is on the screen:
//   menu <TAB> left,top,right,bottom
// Texts are written with \r and \n spelled out.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string TextOf(HWND window) {
  char text[4096] = "";
  DWORD_PTR ignored;
  // The program may be inside a modal loop; it still answers sent messages.
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                      &ignored);
  std::string spelled;
  for (const char* c = text; *c; ++c) {
    if (*c == '\r')
      spelled += "\\r";
    else if (*c == '\n')
      spelled += "\\n";
    else
      spelled += *c;
  }
  return spelled;
}

struct Listing {
  std::string caption;
  int number = 0;
};

BOOL CALLBACK PrintControl(HWND control, LPARAM lParam) {
  Listing& listing = *reinterpret_cast<Listing*>(lParam);
  ++listing.number;
  char className[64] = "";
  GetClassNameA(control, className, sizeof className);
  RECT rect;
  GetWindowRect(control, &rect);
  const bool button = _stricmp(className, "Button") == 0;
  const bool checked = button && SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
  std::printf("control\t%s\t%d\t%s\t%ld,%ld\t%d\t%d\t%s\n", listing.caption.c_str(), listing.number, className,
              (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, IsWindowEnabled(control) ? 1 : 0,
              checked ? 1 : 0, TextOf(control).c_str());
  return TRUE;
}

BOOL CALLBACK PrintWindow(HWND window, LPARAM) {
  char className[64] = "";
  GetClassNameA(window, className, sizeof className);
  if (!IsWindowVisible(window)) return TRUE;
  RECT rect;
  if (strcmp(className, "#32768") == 0) {
    GetWindowRect(window, &rect);
    std::printf("menu\t%ld,%ld,%ld,%ld\n", rect.left, rect.top, rect.right, rect.bottom);
    return TRUE;
  }
  if (strcmp(className, "iTopWindow") != 0 && strcmp(className, "#32770") != 0) return TRUE;
  Listing listing{TextOf(window)};
  GetClientRect(window, &rect);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  std::printf("window\t%s\t%ld,%ld,%ld,%ld\n", listing.caption.c_str(), rect.left, rect.top, rect.right, rect.bottom);
  EnumChildWindows(window, PrintControl, reinterpret_cast<LPARAM>(&listing));
  return TRUE;
}

}  // namespace

int main() {
  EnumWindows(PrintWindow, 0);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
