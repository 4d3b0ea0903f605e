// Docs for ShellExecuteExA and SEE_MASK_CLASSNAME.
#include "shell_open.h"

#include <windows.h>
#include <shellapi.h>

#include "system_error_text.h"

bool ShellOpen(const std::string& target, const char* fileClass, std::string& reason) {
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  // The failure is reported by the program, in its own box.
  info.fMask = SEE_MASK_FLAG_NO_UI | (fileClass ? SEE_MASK_CLASSNAME : 0);
  info.lpVerb = "open";
  info.lpFile = target.c_str();
  info.lpParameters = "";
  info.lpDirectory = "";
  info.nShow = SW_SHOWMAXIMIZED;
  info.lpClass = fileClass;
  if (ShellExecuteExA(&info)) return true;
  reason = LastSystemErrorText();
  return false;
}
