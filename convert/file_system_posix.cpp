#include "convert/file_system.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "convert/interrupt_cleanup.h"
#include "convert/system_error_text.h"

namespace file_system {

namespace {

constexpr int kMostLinks = 40;  // as the kernel allows before ELOOP
constexpr unsigned kNameAttempts = 100;

bool Fail(int error, std::string& reason) {
  reason = ErrnoText(error);
  return false;
}

std::string Refuse(int error, std::string& reason) {
  Fail(error, reason);
  return {};
}

// Replaces path by what the symbolic link at path names; a relative target
// is read from the link's folder.
bool FollowLink(std::string& path, std::string& reason) {
  char target[PATH_MAX];
  const ssize_t length = readlink(path.c_str(), target, sizeof target);
  if (length < 0) return Fail(errno, reason);
  if (length == 0) return Fail(ENOENT, reason);
  if (static_cast<std::size_t>(length) == sizeof target) return Fail(ENAMETOOLONG, reason);
  const std::string text(target, static_cast<std::size_t>(length));
  path = text.front() == '/' ? text : FolderPrefix(path) + text;
  return true;
}

// The name at the end of path's chain of links, which may be missing; status
// describes it when it exists.
bool FinalName(std::string& path, struct stat& status, bool& exists, std::string& reason) {
  for (int links = 0;; ++links) {
    if (path.back() == '/') return Fail(EISDIR, reason);
    if (lstat(path.c_str(), &status) != 0) {
      exists = false;
      return errno == ENOENT || Fail(errno, reason);
    }
    exists = true;
    if (!S_ISLNK(status.st_mode)) return true;
    if (links == kMostLinks) return Fail(ELOOP, reason);
    if (!FollowLink(path, reason)) return false;
  }
}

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
    if (errno != EEXIST) return Fail(errno, reason);
  }
  return Fail(EEXIST, reason);
}

// The replaced file's extended attributes go with the page. One the process
// may not read or set is left out, except an access list: without it the
// mode's group bits, which then stand for the list's widest grant, would go
// to the owning group.
bool CopyAttributes(const std::string& from, int to, std::string& reason) {
  ssize_t listed = listxattr(from.c_str(), nullptr, 0);
  std::string names(std::max<ssize_t>(listed, 0), '\0');
  if (listed > 0) listed = listxattr(from.c_str(), names.data(), names.size());
  if (listed < 0) return errno == ENOTSUP || Fail(errno, reason);
  names.resize(static_cast<std::size_t>(listed));
  for (std::size_t start = 0; start < names.size(); start += std::strlen(names.c_str() + start) + 1) {
    const char* name = names.c_str() + start;
    ssize_t got = getxattr(from.c_str(), name, nullptr, 0);
    std::string value(std::max<ssize_t>(got, 0), '\0');
    if (got > 0) got = getxattr(from.c_str(), name, value.data(), value.size());
    const bool copied = got >= 0 && fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0) == 0;
    if (!copied && std::strcmp(name, "system.posix_acl_access") == 0) return Fail(errno, reason);
  }
  return true;
}

// The page gets the replaced file's owner and group where the process may
// give them, its attributes and its permissions; owner first, since that
// clears set-ID bits.
bool TakeOwnerAndMode(const std::string& path, int descriptor, const struct stat& replaced, std::string& reason) {
  mode_t mode = replaced.st_mode & 07777;
  const uid_t self = geteuid();
  const bool keepsOwner = self == 0 || self == replaced.st_uid;
  if (!keepsOwner) mode &= ~S_ISUID;
  if (fchown(descriptor, keepsOwner ? replaced.st_uid : static_cast<uid_t>(-1), replaced.st_gid) != 0) {
    if (errno != EPERM) return Fail(errno, reason);
    // A group that cannot be kept gets nothing, rather than its rights going to another group.
    mode &= ~(S_ISGID | S_IRWXG);
  }
  if (!CopyAttributes(path, descriptor, reason)) return false;
  return fchmod(descriptor, mode) == 0 || Fail(errno, reason);
}

bool SyncFolder(const std::string& folder, std::string& reason) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return Fail(errno, reason);
  // Some file systems cannot flush a folder: the page is in place all the same.
  const bool synced = fsync(descriptor) == 0 || errno == EINVAL;
  const int error = errno;
  close(descriptor);
  return synced || Fail(error, reason);
}

}  // namespace

std::string FolderPrefix(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ReplacedFile(const std::string& destination, std::string& reason) {
  if (destination.empty()) return Refuse(ENOENT, reason);
  struct stat followed;
  const bool exists = stat(destination.c_str(), &followed) == 0;
  if (!exists && errno != ENOENT) return Refuse(errno, reason);
  if (exists) {
    if (S_ISDIR(followed.st_mode)) return Refuse(EISDIR, reason);
    // Renaming over a device such as /dev/null would remove the device.
    if (!S_ISREG(followed.st_mode)) {
      reason = kNotARegularFile;
      return {};
    }
    // Root may write anywhere; a file without write bits still counts as read-only.
    if ((followed.st_mode & 0222) == 0) return Refuse(EACCES, reason);
    if (access(destination.c_str(), W_OK) != 0) return Refuse(errno, reason);
  }

  std::string path = destination;
  struct stat status;
  bool found;
  if (!FinalName(path, status, found, reason)) return {};
  // A link the kernel resolves by itself (/proc/self/fd) may name no path
  // that leads to the file.
  if (found != exists || (exists && (status.st_dev != followed.st_dev || status.st_ino != followed.st_ino)))
    return Refuse(ENOENT, reason);
  return path;
}

bool IsSameFile(const std::string& first, const std::string& second) {
  struct stat a, b;
  if (stat(first.c_str(), &a) != 0 || stat(second.c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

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
      return Fail(errno, reason);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool TemporaryFile::MoveOver(const std::string& target, std::string& reason) {
  const int descriptor = static_cast<int>(handle_);
  if (fsync(descriptor) != 0) return Fail(errno, reason);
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
    if (close(descriptor) != 0) return Fail(errno, reason);
    if (rename(name_.c_str(), target.c_str()) != 0) return Fail(errno, reason);
    RemoveOnInterrupt({});
    name_.clear();
  }
  return SyncFolder(FolderOrHere(target), reason);
}

}  // namespace file_system
