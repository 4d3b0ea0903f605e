// Where a page written to a destination goes, as the system resolves the
// destination.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace file_system {

// A file the page replaces or creates, or a device or pipe that takes the
// page as it is written. Owns the descriptors (POSIX) or handles (Windows)
// it holds.
struct PageTarget {
  PageTarget() = default;
  PageTarget(PageTarget&& other) noexcept
      : stream(std::exchange(other.stream, -1)), folder(std::exchange(other.folder, -1)),
        name(std::move(other.name)), path(std::move(other.path)), replaces(other.replaces) {}
  PageTarget& operator=(PageTarget&&) = delete;
  ~PageTarget();

  // A device or a pipe to write to; -1 for a file.
  std::intptr_t stream = -1;
  // The file's folder, held open so that no later rename or link moves the
  // page elsewhere (POSIX; -1 on Windows), and the file's name in it.
  std::intptr_t folder = -1;
  std::string name;
  // The file's whole path, as resolved.
  std::string path;
  // Whether a file is there, whose attributes the page takes over.
  bool replaces = false;
};

// Resolves destination as the system opens it: on POSIX the kernel follows
// every symbolic link, under its own rules (protected_symlinks), and a new
// page is only ever created by a rename into the folder named. False, with
// the system's reason or kDanglingLink, when no page may go there: no name,
// a folder, a read-only file, a link to nothing. A destination replaced
// while it is looked up is looked up again, a few times, and then refused
// with kDestinationReplaced.
bool FindPageTarget(const std::string& destination, PageTarget& target, std::string& reason);

inline constexpr char kDanglingLink[] = "Not writing through a dangling symbolic link";
inline constexpr char kDestinationReplaced[] = "The destination kept being replaced while it was opened";

}  // namespace file_system
