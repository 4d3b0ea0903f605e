/*
 * Writes a block in pieces of at most 1 MiB, moving on by what each call took.
 */
#include "whole_write.h"

#include <windows.h>

#include "system_error_text.h"

namespace file_system {

bool WriteWhole(std::intptr_t handle, const char* data, std::size_t size, std::string& reason) {
  constexpr std::size_t kPiece = 1 << 20;
  while (size > 0) {
    const DWORD piece = static_cast<DWORD>(size < kPiece ? size : kPiece);
    DWORD written = 0;
    if (!WriteFile(reinterpret_cast<HANDLE>(handle), data, piece, &written, nullptr)) return FailWithLastError(reason);
    // Success without progress would loop forever, so it counts as a full disk.
    if (written == 0) return FailWith(ERROR_DISK_FULL, reason);
    data += written;
    size -= written;
  }
  return true;
}

}  // namespace file_system
