#include "page_target.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "file_names.h"
#include "file_steps.h"
#include "system_error_text.h"

namespace file_system {

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Closes a descriptor that the target does not keep.
struct OpenedPath {
  int descriptor;
  ~OpenedPath() {
    if (descriptor >= 0) close(descriptor);
  }
};

// The path the kernel gives the file open as descriptor: where the links
// led. False without /proc.
bool KernelName(int descriptor, std::string& path) {
  char name[PATH_MAX];
  const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), name, sizeof name);
  if (length <= 0 || static_cast<std::size_t>(length) == sizeof name || name[0] != '/') return false;
  path.assign(name, static_cast<std::size_t>(length));
  return true;
}

// What one lookup of a destination gives.
enum class Lookup { Found, Refused, Replaced };

Lookup RefusedWith(int error, std::string& reason) {
  FailWith(error, reason);
  return Lookup::Refused;
}

Lookup RefusedWithLastError(std::string& reason) {
  FailWithLastError(reason);
  return Lookup::Refused;
}

// Holds the folder of path open and names the file in it. For a file that
// exists (file not null), checks that this name leads to it still.
Lookup PinFolder(const std::string& path, const struct stat* file, PageTarget& target, std::string& reason) {
  const std::string folder = FolderPrefix(path);
  target.folder = open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (target.folder < 0) return RefusedWithLastError(reason);
  target.name = path.substr(folder.size());
  target.path = path;
  if (!file) return Lookup::Found;
  struct stat there;
  // Renamed or replaced since it was opened (a name ending in " (deleted)", for one).
  const bool still = fstatat(static_cast<int>(target.folder), target.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0;
  return still && SameFile(there, *file) ? Lookup::Found : Lookup::Replaced;
}

// Nothing was found at destination: a new page goes there, unless it is a
// link to nothing, which cp refuses too.
Lookup NewFile(const std::string& destination, int error, PageTarget& target, std::string& reason) {
  if (error != ENOENT) return RefusedWith(error, reason);
  struct stat named;
  if (lstat(destination.c_str(), &named) == 0 && S_ISLNK(named.st_mode)) {
    reason = kDanglingLink;
    return Lookup::Refused;
  }
  // A folder that is not there, named as such.
  if (destination.back() == '/') return RefusedWith(ENOENT, reason);
  return PinFolder(destination, nullptr, target, reason);
}

// A device or a pipe takes the page as it comes, as standard output does.
// Opened again by its name, it must be the one found.
Lookup OpenStream(const std::string& destination, const struct stat& found, PageTarget& target,
                  std::string& reason) {
  const int stream = open(destination.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (stream < 0) return RefusedWithLastError(reason);
  target.stream = stream;
  struct stat opened;
  if (fstat(stream, &opened) != 0) return RefusedWithLastError(reason);
  return SameFile(opened, found) ? Lookup::Found : Lookup::Replaced;
}

Lookup LookUp(const std::string& destination, PageTarget& target, std::string& reason) {
  // The kernel follows the links, and refuses what its rules forbid.
  const OpenedPath file{open(destination.c_str(), O_PATH | O_CLOEXEC)};
  const int error = errno;
  ReachStep(FileStep::DestinationChecked);
  if (file.descriptor < 0) return NewFile(destination, error, target, reason);

  struct stat status;
  if (fstat(file.descriptor, &status) != 0) return RefusedWithLastError(reason);
  if (S_ISDIR(status.st_mode)) return RefusedWith(EISDIR, reason);
  if (!S_ISREG(status.st_mode)) return OpenStream(destination, status, target, reason);
  // Root may write anywhere; a file without write bits still counts as read-only.
  if ((status.st_mode & 0222) == 0) return RefusedWith(EACCES, reason);
  struct stat named;
  // Gone since it was opened: looked up again.
  if (lstat(destination.c_str(), &named) != 0) return errno == ENOENT ? Lookup::Replaced : RefusedWithLastError(reason);
  std::string path = destination;
  // A link's file is named as the kernel knows it, never by reading links here.
  if (S_ISLNK(named.st_mode) && !KernelName(file.descriptor, path)) return RefusedWith(ENOENT, reason);
  if (const Lookup pinned = PinFolder(path, &status, target, reason); pinned != Lookup::Found) return pinned;
  if (faccessat(static_cast<int>(target.folder), target.name.c_str(), W_OK, 0) != 0)
    return RefusedWithLastError(reason);
  target.replaces = true;
  return Lookup::Found;
}

// Lookups of a destination that another program keeps replacing.
constexpr int kLookups = 5;

// Lets go of what a lookup that found the destination replaced holds.
void Forget(PageTarget& target) {
  if (target.stream >= 0) close(static_cast<int>(std::exchange(target.stream, -1)));
  if (target.folder >= 0) close(static_cast<int>(std::exchange(target.folder, -1)));
  target.replaces = false;
}

}  // namespace

PageTarget::~PageTarget() {
  if (stream >= 0) close(static_cast<int>(stream));
  if (folder >= 0) close(static_cast<int>(folder));
}

bool FindPageTarget(const std::string& destination, PageTarget& target, std::string& reason) {
  if (destination.empty()) return FailWith(ENOENT, reason);
  for (int lookup = 0; lookup < kLookups; ++lookup) {
    const Lookup result = LookUp(destination, target, reason);
    if (result != Lookup::Replaced) return result == Lookup::Found;
    Forget(target);
  }
  reason = kDestinationReplaced;
  return false;
}

}  // namespace file_system
