#include "convert/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace file_system {

std::string FolderPrefix(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool WritableDestination(const std::string& path) {
  if (path.back() == '/') return false;
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return errno == ENOENT;
  // Only a regular file is replaced: renaming over a device such as
  // /dev/null would remove the device instead of writing to it.
  if (!S_ISREG(status.st_mode)) return false;
  // Root may write anywhere; a file without write bits still counts as read-only.
  return (status.st_mode & 0222) != 0 && access(path.c_str(), W_OK) == 0;
}

std::FILE* CreateNewFile(const std::string& path) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  std::FILE* file = fdopen(descriptor, "wb");
  if (!file) {
    close(descriptor);
    unlink(path.c_str());
  }
  return file;
}

bool MoveOver(const std::string& from, const std::string& to) {
  // A replaced file keeps its permissions.
  struct stat status;
  if (stat(to.c_str(), &status) == 0 && chmod(from.c_str(), status.st_mode & 07777) != 0) return false;
  return rename(from.c_str(), to.c_str()) == 0;
}

bool IsSameFile(const std::string& first, const std::string& second) {
  struct stat a, b;
  if (stat(first.c_str(), &a) != 0 || stat(second.c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace file_system
