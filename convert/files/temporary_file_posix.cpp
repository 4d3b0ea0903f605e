#include "temporary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_attributes_posix.h"
#include "file_names.h"
#include "file_steps.h"
#include "folder_sync_posix.h"
#include "interrupt_cleanup.h"
#include "system_error_text.h"
#include "whole_write.h"

namespace file_system {

namespace {

constexpr unsigned kNameAttempts = 100;

// Tries short names until claim takes one that no other file has. claim
// gets a name it may keep by swapping: nothing is allocated while an
// interrupt is held.
template <typename Claim>
bool ClaimName(Claim claim, std::string& reason) {
  for (unsigned attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::filesystem::path name = TemporaryName(attempt);
    if (claim(name)) return true;
    if (errno != EEXIST) return FailWithLastError(reason);
  }
  return FailWith(EEXIST, reason);
}

// The file has just been given name, with the interrupt held: the clean-up
// learns it, and kept takes it.
void TakeName(std::intptr_t folder, std::filesystem::path& name, std::filesystem::path& kept, FileStep step) {
  ReachStep(step);
  RemoveOnInterrupt(folder, name);
  kept.swap(name);
}

// Gives the unnamed file open as descriptor the name in folder.
bool LinkUnnamed(int descriptor, int folder, const char* name) {
  const std::string unnamed = "/proc/self/fd/" + std::to_string(descriptor);
  return linkat(AT_FDCWD, unnamed.c_str(), folder, name, AT_SYMLINK_FOLLOW) == 0;
}

}  // namespace

TemporaryFile::~TemporaryFile() { Discard(); }

void TemporaryFile::Discard() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
  handle_ = -1;
  if (name_.empty()) return;
  InterruptHold hold;
  unlinkat(static_cast<int>(folder_), name_.c_str(), 0);
  RemoveOnInterrupt(-1, {});
  name_.clear();
}

bool TemporaryFile::Create(const PageTarget& target, Naming naming, std::string& reason) {
  folder_ = target.folder;
  const int folder = static_cast<int>(folder_);
  struct stat replaced;
  if (target.replaces && fstatat(folder, target.name.c_str(), &replaced, AT_SYMLINK_NOFOLLOW) != 0)
    return FailWithLastError(reason);
  // A replaced page is no more open to others than before while it is
  // written; a new one gets what a plain creation gives.
  const mode_t mode = target.replaces ? 0600 : 0666;
  int descriptor = -1;
#ifdef O_TMPFILE
  // The name is given later through /proc; without it the file could not get one.
  if (naming == Naming::UnnamedWherePossible && access("/proc/self/fd", X_OK) == 0) {
    descriptor = openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (descriptor >= 0) ReachStep(FileStep::TemporaryCreated);
  }
#endif
  if (descriptor < 0) {
    const bool created = ClaimName(
        [&](std::filesystem::path& name) {
          InterruptHold hold;
          descriptor = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
          if (descriptor < 0) return false;
          TakeName(folder_, name, name_, FileStep::TemporaryCreated);
          return true;
        },
        reason);
    if (!created) return false;
  }
  handle_ = descriptor;
  if (!target.replaces || TakeOwnerAndMode(target.path, descriptor, replaced, reason)) return true;
  Discard();
  return false;
}

bool TemporaryFile::Write(const char* data, std::size_t size, std::string& reason) {
  return WriteWhole(handle_, data, size, reason);
}

bool TemporaryFile::Empty(std::string& reason) {
  const int descriptor = static_cast<int>(handle_);
  if (ftruncate(descriptor, 0) == 0 && lseek(descriptor, 0, SEEK_SET) == 0) return true;
  return FailWithLastError(reason);
}

bool TemporaryFile::MoveOver(const PageTarget& target, std::string& caveat, std::string& reason) {
  const int descriptor = static_cast<int>(handle_);
  const int folder = static_cast<int>(folder_);
  if (fsync(descriptor) != 0) return FailWithLastError(reason);
  // A new page takes its name in one step, with no temporary name that a
  // kill -9 could leave; a name taken meanwhile is replaced as any file is.
  if (name_.empty() && !target.replaces) {
    if (LinkUnnamed(descriptor, folder, target.name.c_str())) {
      handle_ = -1;
      if (close(descriptor) != 0) {
        const int error = errno;
        // Not known to be whole.
        unlinkat(folder, target.name.c_str(), 0);
        return FailWith(error, reason);
      }
      SyncFolder(folder, caveat);
      return true;
    }
    if (errno != EEXIST) return FailWithLastError(reason);
  }
  if (name_.empty()) {
    const bool named = ClaimName(
        [&](std::filesystem::path& name) {
          InterruptHold hold;
          if (!LinkUnnamed(descriptor, folder, name.c_str())) return false;
          TakeName(folder_, name, name_, FileStep::TemporaryNamed);
          return true;
        },
        reason);
    if (!named) return false;
  }
  int error = 0;
  {
    InterruptHold hold;
    handle_ = -1;
    if (close(descriptor) != 0) {
      error = errno;
    } else if (renameat(folder, name_.c_str(), folder, target.name.c_str()) != 0) {
      error = errno;
    } else {
      RemoveOnInterrupt(-1, {});
      name_.clear();
    }
  }
  if (error != 0) return FailWith(error, reason);
  SyncFolder(folder, caveat);
  return true;
}

}  // namespace file_system
