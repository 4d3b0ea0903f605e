/*
 * Decides whether a page replaces a file, creates one or goes straight to a device or pipe. A
 * first handle without access rights only identifies what is there and is closed again; a device
 * or pipe is then reopened for writing, and the target keeps that handle until its destructor
 * closes it.
 */
#include "page_target.h"

#include <windows.h>

#include "file_identity_win.h"
#include "file_steps.h"
#include "long_path_win.h"
#include "system_error_text.h"

namespace file_system {

PageTarget::~PageTarget() {
  if (stream != -1) CloseHandle(reinterpret_cast<HANDLE>(stream));
}

bool FindPageTarget(const std::string& destination, PageTarget& target, std::string& reason) {
  target.path = destination;
  const std::wstring path = LongPath(destination);
  const HANDLE file = OpenForIdentity(path);
  // Read before the step hook runs, which may make calls that change the last error.
  const DWORD error = GetLastError();
  ReachStep(FileStep::DestinationChecked);
  // Only a missing file means a new page, with replaces left false; a missing folder gives
  // ERROR_PATH_NOT_FOUND and fails.
  if (file == INVALID_HANDLE_VALUE) return error == ERROR_FILE_NOT_FOUND || FailWith(static_cast<int>(error), reason);
  BY_HANDLE_FILE_INFORMATION info{};
  const DWORD type = GetFileType(file);
  // File information is asked for disk files only, so a device does not fail here.
  const bool known = type != FILE_TYPE_DISK || GetFileInformationByHandle(file, &info);
  const DWORD infoError = GetLastError();
  CloseHandle(file);
  if (!known) return FailWith(static_cast<int>(infoError), reason);
  if (type == FILE_TYPE_DISK) {
    if (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
      return FailWith(ERROR_ACCESS_DENIED, reason);
    target.replaces = true;
    return true;
  }
  // A device or a pipe (NUL, CON) takes the page as it comes, as standard
  // output does; moving a file over it would fail or remove it.
  const HANDLE stream = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
  if (stream == INVALID_HANDLE_VALUE) return FailWithLastError(reason);
  target.stream = reinterpret_cast<std::intptr_t>(stream);
  return true;
}

}  // namespace file_system
