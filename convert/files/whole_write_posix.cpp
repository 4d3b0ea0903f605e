/*
 * Repeats write from where the last call stopped: of 10 bytes with 4 written, 6 remain.
 */
#include "whole_write.h"

#include <unistd.h>

#include <cerrno>

#include "system_error_text.h"

namespace file_system {

bool WriteWhole(std::intptr_t handle, const char* data, std::size_t size, std::string& reason) {
  while (size > 0) {
    const ssize_t written = write(static_cast<int>(handle), data, size);
    if (written < 0) {
      // Interrupted before any byte was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return FailWithLastError(reason);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace file_system
