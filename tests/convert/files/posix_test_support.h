// For the file layer's POSIX tests: children as other users, failing system
// calls, the files a process holds open, and actions at a page's steps.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "file_steps.h"

namespace posix_test {

namespace fs = std::filesystem;

inline constexpr uid_t kOtherUser = 4242;
inline constexpr gid_t kOtherGroup = 4343;
inline constexpr uid_t kThirdUser = 4444;
inline constexpr char kNeedsRoot[] = "needs root, to act as other users";

// Runs body in a child process and gives its wait status. The child dumps
// no core, whatever signal ends it.
inline int InChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    const struct rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

inline int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status); }

// Runs body in a child process as another user, in the given extra groups.
inline int AsUser(uid_t user, std::vector<gid_t> groups, const std::function<int()>& body) {
  return ExitCode(InChild([&] {
    if (setgroups(groups.size(), groups.data()) != 0 || setgid(user) != 0 || setuid(user) != 0) return 90;
    return body();
  }));
}

// As another user where the process is root, else as the invoking user,
// who owns the test's files.
inline int AsAnotherUserWherePossible(const std::function<int()>& body) {
  return geteuid() == 0 ? AsUser(kOtherUser, {}, body) : ExitCode(InChild(body));
}

// What WithOwnMounts gives when the system allows no mount namespace.
inline constexpr int kNoMountNamespace = 77;

// Runs body in a child process with mounts of its own, which go with it: as
// root, or as the user mapped to root in a user namespace. Gives its exit code.
inline int WithOwnMounts(const std::function<int()>& body) {
  return ExitCode(InChild([&] {
    const uid_t user = geteuid();
    const gid_t group = getegid();
    if (user != 0) {
      if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return kNoMountNamespace;
      std::ofstream("/proc/self/setgroups") << "deny";
      std::ofstream("/proc/self/uid_map") << "0 " << user << " 1";
      std::ofstream("/proc/self/gid_map") << "0 " << group << " 1";
    } else if (unshare(CLONE_NEWNS) != 0) {
      return kNoMountNamespace;
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return kNoMountNamespace;
    return body();
  }));
}

struct OpenFile {
  fs::path name;  // as the system names it, "#123 (deleted)" for an unnamed file
  struct stat status;
  fs::path path;  // a path that leads to it
};

// A file this process holds open in folder: a page's temporary file.
inline std::optional<OpenFile> OpenFileIn(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const fs::path target = fs::read_symlink(entry.path(), error);
    OpenFile file{target, {}, entry.path()};
    if (!error && target.parent_path() == folder && stat(entry.path().c_str(), &file.status) == 0) return file;
  }
  return std::nullopt;
}

inline bool UnnamedFilesWork(const fs::path& folder) {
  const int descriptor = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (descriptor < 0) return false;
  close(descriptor);
  return true;
}

// From now on the process's calls of system call number fail with error;
// with a descriptor given, only the calls on that descriptor.
inline bool MakeSystemCallFail(long number, int error, int descriptor = -1) {
  std::vector<sock_filter> filter = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(number), 0, static_cast<std::uint8_t>(descriptor < 0 ? 1 : 3)),
  };
  if (descriptor >= 0) {
    filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])));
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(descriptor), 0, 1));
  }
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<std::uint32_t>(error)));
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const sock_fprog program = {static_cast<unsigned short>(filter.size()), filter.data()};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// From now on the process can make no unnamed file (O_TMPFILE), as on a
// file system that has none (NFS, vfat).
inline bool RefuseUnnamedFiles() {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program = {static_cast<unsigned short>(std::size(filter)), filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// While it exists, action runs once when a page reaches step.
class AtStep {
 public:
  AtStep(file_system::FileStep step, std::function<void()> action) {
    step_ = step;
    action_ = std::move(action);
    file_system::onFileStep = [](file_system::FileStep reached) {
      if (reached != step_ || !action_) return;
      const auto action = std::move(action_);
      action_ = nullptr;
      action();
    };
  }
  ~AtStep() {
    file_system::onFileStep = nullptr;
    action_ = nullptr;
  }
  AtStep(const AtStep&) = delete;
  AtStep& operator=(const AtStep&) = delete;

 private:
  static inline file_system::FileStep step_;
  static inline std::function<void()> action_;
};

}  // namespace posix_test
