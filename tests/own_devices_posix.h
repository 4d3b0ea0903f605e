// Devices of a test's own, so that a fault in the code under test can never
// replace or fill the machine's /dev/null, /dev/full or /dev/stdout.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace own_devices {

// The memory devices' numbers on Linux: major 1, these minors.
enum class Kind : unsigned { Null = 3, Zero = 5, Full = 7 };

// Makes a device node of the kind at path; gives "" or why it cannot be had,
// for the test to skip with.
inline std::string Make(const std::string& path, Kind kind) {
  if (geteuid() != 0) return "needs root, to make a device of its own";
  if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, static_cast<unsigned>(kind))) != 0)
    return std::string("no device of its own can be made: ") + std::strerror(errno);
  const int descriptor = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (descriptor < 0) return "the test folder's file system opens no devices (nodev): " + std::string(std::strerror(errno));
  close(descriptor);
  return "";
}

// The exit code of a child whose /dev could not be made its own.
inline constexpr int kNone = 77;
inline constexpr char kNeedsRoot[] = "needs root, for a /dev of its own";

// In a child about to start a program: a mount namespace of its own whose
// /dev is an empty tmpfs holding null, zero, full and the links to the
// process's descriptors. Ends the child with kNone where that is refused.
inline void UseInChild() {
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tessary-test-dev", "/dev", "tmpfs", MS_NOSUID | MS_NOEXEC, "mode=755") != 0)
    _exit(kNone);
  const bool made = Make("/dev/null", Kind::Null).empty() && Make("/dev/zero", Kind::Zero).empty() &&
                    Make("/dev/full", Kind::Full).empty() && symlink("/proc/self/fd", "/dev/fd") == 0 &&
                    symlink("/proc/self/fd/0", "/dev/stdin") == 0 && symlink("/proc/self/fd/1", "/dev/stdout") == 0 &&
                    symlink("/proc/self/fd/2", "/dev/stderr") == 0;
  if (!made) _exit(kNone);
}

}  // namespace own_devices
