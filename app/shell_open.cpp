// Docs for ShellExecuteExA, SEE_MASK_CLASSNAME, and the SE_ERR_ codes.
#include "shell_open.h"

#include <windows.h>
#include <shellapi.h>

#include "system_error_text.h"

namespace {

// ShellExecuteEx may fail with no last error; its own result then says why,
// as one of the codes of the old ShellExecute. 0: it says nothing known.
DWORD ErrorOf(const SHELLEXECUTEINFOA& info, DWORD lastError) {
  if (lastError) return lastError;
  switch (reinterpret_cast<INT_PTR>(info.hInstApp)) {
    case SE_ERR_FNF: return ERROR_FILE_NOT_FOUND;
    case SE_ERR_PNF: return ERROR_PATH_NOT_FOUND;
    case SE_ERR_ACCESSDENIED: return ERROR_ACCESS_DENIED;
    case SE_ERR_OOM: return ERROR_NOT_ENOUGH_MEMORY;
    case SE_ERR_SHARE: return ERROR_SHARING_VIOLATION;
    case SE_ERR_ASSOCINCOMPLETE:
    case SE_ERR_NOASSOC: return ERROR_NO_ASSOCIATION;
    case SE_ERR_DDETIMEOUT:
    case SE_ERR_DDEFAIL:
    case SE_ERR_DDEBUSY: return ERROR_DDE_FAIL;
    case SE_ERR_DLLNOTFOUND: return ERROR_DLL_NOT_FOUND;
  }
  return 0;
}

// Whether the shell knows a command for "open" on the class: under its own
// key, or under the key of the ProgID its default value names.
bool HasOpenCommand(const char* fileClass) {
  const auto hasCommand = [](const std::string& key) {
    return RegGetValueA(HKEY_CLASSES_ROOT, (key + "\\shell\\open\\command").c_str(), nullptr, RRF_RT_REG_SZ |
                        RRF_RT_REG_EXPAND_SZ, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  };
  if (hasCommand(fileClass)) return true;
  char progId[256] = "";
  DWORD size = sizeof progId;
  return RegGetValueA(HKEY_CLASSES_ROOT, fileClass, nullptr, RRF_RT_REG_SZ, nullptr, progId, &size) ==
             ERROR_SUCCESS &&
         progId[0] && hasCommand(progId);
}

}  // namespace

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
  DWORD error = ErrorOf(info, GetLastError());
  // Wine says nothing at all when the class has no handler.
  if (!error && fileClass && !HasOpenCommand(fileClass)) error = ERROR_NO_ASSOCIATION;
  // No reason at all rather than the words for success.
  if (error) FailWith(static_cast<int>(error), reason);
  return false;
}
