#include "page_target.h"

#include <windows.h>

#include "file_identity_win.h"
#include "file_steps.h"
#include "long_path_win.h"
#include "system_error_text.h"

namespace file_system {

namespace {

bool IsDiskFile(const std::wstring& path) {
  const HANDLE file = OpenForIdentity(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool disk = GetFileType(file) == FILE_TYPE_DISK;
  CloseHandle(file);
  return disk;
}

}  // namespace

PageTarget::~PageTarget() {
  if (stream != -1) CloseHandle(reinterpret_cast<HANDLE>(stream));
}

bool FindPageTarget(const std::string& destination, PageTarget& target, std::string& reason) {
  target.path = destination;
  const std::wstring path = LongPath(destination);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  const DWORD error = GetLastError();
  ReachStep(FileStep::DestinationChecked);
  if (attributes == INVALID_FILE_ATTRIBUTES) return error == ERROR_FILE_NOT_FOUND || FailWith(static_cast<int>(error), reason);
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
    return FailWith(ERROR_ACCESS_DENIED, reason);
  if (IsDiskFile(path)) {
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
