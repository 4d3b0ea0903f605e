#include "replaced_file.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_names.h"
#include "system_error_text.h"

namespace file_system {

namespace {

constexpr int kMostLinks = 40;  // as the kernel allows before ELOOP

std::string Refuse(int error, std::string& reason) {
  FailWith(error, reason);
  return {};
}

// Replaces path by what the symbolic link at path names; a relative target
// is read from the link's folder.
bool FollowLink(std::string& path, std::string& reason) {
  char target[PATH_MAX];
  const ssize_t length = readlink(path.c_str(), target, sizeof target);
  if (length < 0) return FailWithLastError(reason);
  if (length == 0) return FailWith(ENOENT, reason);
  if (static_cast<std::size_t>(length) == sizeof target) return FailWith(ENAMETOOLONG, reason);
  const std::string text(target, static_cast<std::size_t>(length));
  path = text.front() == '/' ? text : FolderPrefix(path) + text;
  return true;
}

// The name at the end of path's chain of links, which may be missing; status
// describes it when it exists.
bool FinalName(std::string& path, struct stat& status, bool& exists, std::string& reason) {
  for (int links = 0;; ++links) {
    if (path.back() == '/') return FailWith(EISDIR, reason);
    if (lstat(path.c_str(), &status) != 0) {
      exists = false;
      return errno == ENOENT || FailWithLastError(reason);
    }
    exists = true;
    if (!S_ISLNK(status.st_mode)) return true;
    if (links == kMostLinks) return FailWith(ELOOP, reason);
    if (!FollowLink(path, reason)) return false;
  }
}

}  // namespace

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

}  // namespace file_system
