/*
 * Opens an existing path with no access rights and full sharing; backup semantics let a folder
 * open too.
 */
#include "file_identity_win.h"

namespace file_system {

HANDLE OpenForIdentity(const std::wstring& path) {
  return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace file_system
