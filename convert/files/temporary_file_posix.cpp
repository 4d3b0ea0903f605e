#include "temporary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_attributes_posix.h"
#include "file_names.h"
#include "folder_sync_posix.h"
#include "interrupt_cleanup.h"
#include "system_error_text.h"

namespace file_system {

namespace {

constexpr unsigned kNameAttempts = 100;

std::string FolderOrHere(const std::string& path) {
  const std::string folder = FolderPrefix(path);
  return folder.empty() ? "." : folder;
}

// Tries short names in folder until claim takes one that no other file has.
template <typename Claim>
bool ClaimName(const std::string& folder, Claim claim, std::string& reason) {
  for (unsigned attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = folder + TemporaryName(attempt);
    if (claim(name)) return true;
    if (errno != EEXIST) return FailWithLastError(reason);
  }
  return FailWith(EEXIST, reason);
}

}  // namespace

TemporaryFile::~TemporaryFile() { Discard(); }

void TemporaryFile::Discard() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
  handle_ = -1;
  if (name_.empty()) return;
  InterruptHold hold;
  unlink(name_.c_str());
  RemoveOnInterrupt({});
  name_.clear();
}

bool TemporaryFile::Create(const std::string& target, Naming naming, std::string& reason) {
  struct stat replaced;
  const bool replacing = stat(target.c_str(), &replaced) == 0;
  // A new page gets what a plain creation gives; a replaced one is no more
  // open to others than before while it is written.
  const mode_t mode = replacing ? 0600 : 0666;
  const std::string folder = FolderPrefix(target);
  int descriptor = -1;
#ifdef O_TMPFILE
  // The name is given later through /proc; without it the file could not get one.
  if (naming == Naming::UnnamedWherePossible && access("/proc/self/fd", X_OK) == 0)
    descriptor = open(FolderOrHere(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
#endif
  if (descriptor < 0) {
    const bool created = ClaimName(
        folder,
        [&](const std::string& name) {
          InterruptHold hold;
          descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
          if (descriptor < 0) return false;
          name_ = name;
          RemoveOnInterrupt(name_);
          return true;
        },
        reason);
    if (!created) return false;
  }
  handle_ = descriptor;
  if (!replacing || TakeOwnerAndMode(target, descriptor, replaced, reason)) return true;
  Discard();
  return false;
}

bool TemporaryFile::Write(const char* data, std::size_t size, std::string& reason) {
  while (size > 0) {
    const ssize_t written = write(static_cast<int>(handle_), data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return FailWithLastError(reason);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool TemporaryFile::MoveOver(const std::string& target, std::string& reason) {
  const int descriptor = static_cast<int>(handle_);
  if (fsync(descriptor) != 0) return FailWithLastError(reason);
  {
    InterruptHold hold;
    if (name_.empty()) {
      const std::string unnamed = "/proc/self/fd/" + std::to_string(descriptor);
      const bool named = ClaimName(
          FolderPrefix(target),
          [&](const std::string& name) {
            if (linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) return false;
            name_ = name;
            RemoveOnInterrupt(name_);
            return true;
          },
          reason);
      if (!named) return false;
    }
    handle_ = -1;
    if (close(descriptor) != 0) return FailWithLastError(reason);
    if (rename(name_.c_str(), target.c_str()) != 0) return FailWithLastError(reason);
    RemoveOnInterrupt({});
    name_.clear();
  }
  return SyncFolder(FolderOrHere(target), reason);
}

}  // namespace file_system
