/*
 * Copies a descriptor that can be read only once into a file without a name, and gives that file
 * back positioned at its start. SpoolFile tries O_TMPFILE first where it exists, then NamedSpool,
 * and moves the data in blocks of 64 KiB. The spool is closed on each failing path; the source
 * descriptor is left open for the caller.
 */
#include "spool_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "file_names.h"
#include "interrupt_cleanup.h"
#include "system_error_text.h"
#include "whole_write.h"

namespace file_system {

namespace {

constexpr unsigned kNameAttempts = 100;

// Where a file system cannot make unnamed files: a named one, unlinked at
// once, with no interrupt in between.
int NamedSpool(const std::string& folder) {
  for (unsigned attempt = 0; attempt < kNameAttempts; ++attempt) {
    // The name is built before the interrupt is held, which keeps the hold down to creating and
    // unlinking.
    const std::string name = folder + "/" + TemporaryName(attempt);
    InterruptHold hold;
    const int spool = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (spool >= 0) {
      unlink(name.c_str());
      return spool;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

std::intptr_t SpoolFile(std::intptr_t handle, std::string& reason) {
  const char* variable = std::getenv("TMPDIR");
  const std::string folder = variable && *variable ? variable : P_tmpdir;
  // The callers' error text is made before this runs, so close cannot overwrite the errno it came
  // from.
  const auto failed = [&](int spool, const std::string& why) {
    reason = why + " in the spool folder " + folder;
    if (spool >= 0) close(spool);
    return -1;
  };
  int spool = -1;
#ifdef O_TMPFILE
  spool = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#endif
  if (spool < 0) spool = NamedSpool(folder);
  if (spool < 0) return failed(spool, LastSystemErrorText());
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = read(static_cast<int>(handle), buffer.data(), buffer.size());
    // The first end is the end: a terminal's Ctrl+D is not waited for twice.
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      // A failed read concerns the source, so the reason does not name the spool folder.
      FailWithLastError(reason);
      close(spool);
      return -1;
    }
    std::string why;
    if (!WriteWhole(spool, buffer.data(), static_cast<std::size_t>(got), why)) return failed(spool, why);
  }
  if (lseek(spool, 0, SEEK_SET) != 0) return failed(spool, LastSystemErrorText());
  return spool;
}

}  // namespace file_system
