// Which Common Controls library a test program got from its manifest.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <string>

// Wine's library reports version 5 from DllGetVersion in either form, so the
// file that was loaded tells which one the manifest brought in.
inline bool LoadedCommonControlsAreVersion6(std::string& path) {
  InitCommonControls();
  HMODULE library = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCSTR>(&InitCommonControls), &library)) {
    return false;
  }
  char name[MAX_PATH] = "";
  GetModuleFileNameA(library, name, MAX_PATH);
  path = name;
  std::string file = path;
  std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
  return file.find("\\winsxs\\x86_microsoft.windows.common-controls_6595b64144ccf1df_6.") != std::string::npos;
}
