/*
 * Compares two paths by volume serial number and file index, which hard links to one file share. A
 * path that cannot be opened or queried gives false, even when both are spelt alike.
 */
#include "same_file.h"

#include <windows.h>

#include "file_identity_win.h"
#include "long_path_win.h"

bool IsSameFile(const std::string& first, const std::string& second) {
  BY_HANDLE_FILE_INFORMATION info[2];
  const std::string* paths[2] = {&first, &second};
  for (int k = 0; k < 2; ++k) {
    const HANDLE file = file_system::OpenForIdentity(file_system::LongPath(*paths[k]));
    if (file == INVALID_HANDLE_VALUE) return false;
    const BOOL known = GetFileInformationByHandle(file, &info[k]);
    CloseHandle(file);
    if (!known) return false;
  }
  return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
         info[0].nFileIndexHigh == info[1].nFileIndexHigh && info[0].nFileIndexLow == info[1].nFileIndexLow;
}
