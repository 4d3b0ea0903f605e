#include "cli/host_system.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

// The C runtime expands wildcards in the arguments, since cmd.exe leaves
// "*.txt" to the program.
int _dowildcard = -1;

namespace host_system {

namespace {

std::string FullPath(const std::string& path) {
  const DWORD size = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::string full(size, '\0');
  const DWORD length = GetFullPathNameA(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return full;
}

}  // namespace

PathStyle PathRules() { return PathStyle::Windows; }

bool StandardErrorIsTerminal() {
  DWORD mode;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

bool OpenWithViewer(const std::string& path) {
  // Some handlers of "open" are COM objects and expect COM on the calling thread.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // The viewer starts in another folder, so it gets the full path.
  const HINSTANCE result = ShellExecuteA(nullptr, "open", FullPath(path).c_str(), "", "", SW_SHOWMAXIMIZED);
  // Values above 32 mean success.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace host_system
