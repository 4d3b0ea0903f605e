/*
 * Flushes a folder through a second descriptor of its own, leaving the caller's open.
 */
#include "folder_sync_posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "system_error_text.h"

namespace file_system {

bool SyncFolder(int folder, std::string& reason) {
  // fsync refuses an O_PATH descriptor, so the folder is opened again for reading.
  const int descriptor = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return FailWithLastError(reason);
  const bool synced = fsync(descriptor) == 0 || errno == EINVAL;
  // Saved first, since close may change errno.
  const int error = errno;
  close(descriptor);
  return synced || FailWith(error, reason);
}

}  // namespace file_system
