/*
 * Checks whether a page may go to a destination and returns that destination as it was spelt, not
 * its long form. Attributes are read first, then a handle tells a disk file from a device.
 */
#include "replaced_file.h"

#include <windows.h>

#include "file_identity_win.h"
#include "long_path_win.h"
#include "system_error_text.h"

namespace file_system {

namespace {

std::string Refuse(DWORD error, std::string& reason) {
  FailWith(static_cast<int>(error), reason);
  return {};
}

// A path that cannot be opened also gives false, so the caller reports kNotARegularFile and not
// the error of the open.
bool IsDiskFile(const std::wstring& path) {
  const HANDLE file = OpenForIdentity(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool disk = GetFileType(file) == FILE_TYPE_DISK;
  CloseHandle(file);
  return disk;
}

}  // namespace

std::string ReplacedFile(const std::string& destination, std::string& reason) {
  const std::wstring path = LongPath(destination);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // A name not there yet is accepted, while a missing folder gives a different error and is
    // refused.
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return destination;
    return Refuse(GetLastError(), reason);
  }
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
    return Refuse(ERROR_ACCESS_DENIED, reason);
  // Moving a file over a device (NUL, COM1) would fail or remove it.
  if (!IsDiskFile(path)) {
    reason = kNotARegularFile;
    return {};
  }
  return destination;
}

}  // namespace file_system
