// The page file where POSIX systems differ from Windows: permissions and
// owners, links, devices, limits, other users, and signals.
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <grp.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "interrupt_cleanup.h"
#include "page_file.h"
#include "page_file_fixture.h"
#include "replaced_file.h"
#include "same_file.h"
#include "source_file.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 4242;
constexpr gid_t kOtherGroup = 4343;
constexpr uid_t kThirdUser = 4444;

// Runs body in a child process and gives its wait status.
int InChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status); }

// Runs body in a child process as another user, in the given extra groups.
int AsUser(uid_t user, std::vector<gid_t> groups, const std::function<int()>& body) {
  return ExitCode(InChild([&] {
    if (setgroups(groups.size(), groups.data()) != 0 || setgid(user) != 0 || setuid(user) != 0) return 90;
    return body();
  }));
}

struct OpenFile {
  fs::path name;  // as the system names it, "#123 (deleted)" for an unnamed file
  struct stat status;
  fs::path path;  // a path that leads to it
};

// The file this process holds open in folder: the page's temporary file.
std::optional<OpenFile> OpenFileIn(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const fs::path target = fs::read_symlink(entry.path(), error);
    OpenFile file{target, {}, entry.path()};
    if (!error && target.parent_path() == folder && stat(entry.path().c_str(), &file.status) == 0) return file;
  }
  return std::nullopt;
}

bool UnnamedFilesWork(const fs::path& folder) {
  const int descriptor = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (descriptor < 0) return false;
  close(descriptor);
  return true;
}

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

struct stat StatusOf(const std::string& path) {
  struct stat status = {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status;
}

using PosixPageFile = PageFileTest;

constexpr char kNeedsRoot[] = "needs root, to act as other users";

INSTANTIATE_TEST_SUITE_P(Naming, PosixPageFile, testing::Values(Naming::UnnamedWherePossible, Naming::NamedOnly));

// The temporary file is looked at before any byte is written to it: it must
// already be no more open to others than the page it replaces.
TEST_P(PosixPageFile, TemporaryFileHasTheReplacedFilesModeAndOwnerBeforeItIsWritten) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  struct Case {
    mode_t mode;
    uid_t owner;
    gid_t group;
  } cases[] = {{0600, 0, 0}, {0640, kOtherUser, kOtherGroup}, {0604, kOtherUser, 0}, {02755, 0, kOtherGroup}};
  for (const auto& c : cases) {
    const std::string page = folder.Write("page.html", "old");
    ASSERT_EQ(chown(page.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(chmod(page.c_str(), c.mode), 0);
    auto stream = Open(page);
    ASSERT_TRUE(stream) << reason;
    const auto temporary = OpenFileIn(folder.Root());
    ASSERT_TRUE(temporary) << "no temporary file open in the page's folder";
    EXPECT_EQ(temporary->status.st_mode & 07777, c.mode) << std::oct << c.mode;
    EXPECT_EQ(temporary->status.st_uid, c.owner);
    EXPECT_EQ(temporary->status.st_gid, c.group);
    ASSERT_TRUE(stream->Write("new", 3, reason) && stream->Commit(reason)) << reason;
    const struct stat replaced = StatusOf(page);
    EXPECT_EQ(replaced.st_mode & 07777, c.mode) << std::oct << c.mode;
    EXPECT_EQ(replaced.st_uid, c.owner);
    EXPECT_EQ(replaced.st_gid, c.group);
    EXPECT_EQ(TempFolder::Read(page), "new");
  }
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"page.html"});
}

std::string Attribute(const std::string& path, const char* name) {
  std::string value(256, '\0');
  const ssize_t got = getxattr(path.c_str(), name, value.data(), value.size());
  return got < 0 ? "<none>" : value.substr(0, static_cast<std::size_t>(got));
}

// An access list in the system's form: version 2, then tag, rights, id.
std::string AccessList(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
  std::string list;
  const auto put = [&list](std::uint32_t value, int bytes) { list.append(reinterpret_cast<char*>(&value), bytes); };
  put(2, 4);
  for (const auto& [tag, rights, id] : entries) {
    put(tag, 2);
    put(rights, 2);
    put(id, 4);
  }
  return list;
}

// Without its access list, the page's group bits (the list's mask) would
// give the owning group what only a named user had.
TEST_P(PosixPageFile, KeepsExtendedAttributesAndTheAccessListBeforeItIsWritten) {
  const std::string page = folder.Write("page.html", "old");
  ASSERT_EQ(chmod(page.c_str(), 0640), 0);
  const std::string list = AccessList({{0x01, 6, ~0u}, {0x02, 4, kOtherUser}, {0x04, 0, ~0u}, {0x10, 4, ~0u}, {0x20, 0, ~0u}});
  if (setxattr(page.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0 ||
      setxattr(page.c_str(), "user.note", "kept", 4, 0) != 0)
    GTEST_SKIP() << "this file system has no access lists or user attributes: " << std::strerror(errno);
  auto stream = Open(page);
  ASSERT_TRUE(stream) << reason;
  const auto temporary = OpenFileIn(folder.Root());
  ASSERT_TRUE(temporary);
  EXPECT_EQ(Attribute(temporary->path, "system.posix_acl_access"), list);
  EXPECT_EQ(Attribute(temporary->path, "user.note"), "kept");
  ASSERT_TRUE(stream->Write("new", 3, reason) && stream->Commit(reason)) << reason;
  EXPECT_EQ(Attribute(page, "system.posix_acl_access"), list);
  EXPECT_EQ(Attribute(page, "user.note"), "kept");
  EXPECT_EQ(StatusOf(page).st_mode & 07777, 0640u);

  // An owner who cannot keep the group: the list's grants go too.
  if (geteuid() != 0) return;
  ASSERT_EQ(chown(page.c_str(), kOtherUser, kOtherGroup), 0);
  ASSERT_EQ(chmod(folder.Root().c_str(), 0777), 0);
  const Naming naming = GetParam();
  EXPECT_EQ(AsUser(kOtherUser, {},
                   [&] {
                     std::string why;
                     auto replacing = OpenPageFile(page, naming, why);
                     return replacing && replacing->Commit(why) ? 0 : 1;
                   }),
            0);
  EXPECT_EQ(StatusOf(page).st_mode & 07777, 0600u);
}

TEST_P(PosixPageFile, NewPageGetsWhatAPlainCreationGives) {
  for (const mode_t mask : {022, 077, 002}) {
    const mode_t saved = umask(mask);
    const std::string page = folder.Path("new.html");
    const bool written = WritePage(page, "new");
    umask(saved);
    ASSERT_TRUE(written) << reason;
    EXPECT_EQ(StatusOf(page).st_mode & 07777, 0666 & ~mask) << std::oct << mask;
    fs::remove(page);
  }
}

// A user who may write a page but not give it its group (not a member of
// it) or its owner: nobody gains access the old page did not give. The pages
// are empty, since writing bytes makes the system drop set-ID bits itself.
TEST_P(PosixPageFile, OtherUsersReplacingAPageGiveNoOneNewAccess) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  const std::string page = folder.Write("page.html", "old");
  ASSERT_EQ(chmod(folder.Root().c_str(), 0777), 0);
  struct Case {
    uid_t writer;
    std::vector<gid_t> groups;
    mode_t before, after;
    uid_t owner;
    gid_t group;
  } cases[] = {
      {kOtherUser, {}, 0640, 0600, kOtherUser, kOtherUser},                        // owner, not in the group
      {kThirdUser, {kOtherGroup}, 0660, 0660, kThirdUser, kOtherGroup},            // in the group
      {kThirdUser, {}, 06666, 0606, kThirdUser, kThirdUser},                      // neither
  };
  for (const auto& c : cases) {
    ASSERT_EQ(chown(page.c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(chmod(page.c_str(), c.before), 0);
    const Naming naming = GetParam();
    EXPECT_EQ(AsUser(c.writer, c.groups,
                     [&] {
                       std::string why;
                       auto stream = OpenPageFile(page, naming, why);
                       return stream && stream->Commit(why) ? 0 : 1;
                     }),
              0)
        << c.writer;
    const struct stat replaced = StatusOf(page);
    EXPECT_EQ(replaced.st_mode & 07777, c.after) << std::oct << c.before;
    EXPECT_EQ(replaced.st_uid, c.owner);
    EXPECT_EQ(replaced.st_gid, c.group);
  }
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"page.html"});
}

// The file at the end of the links is replaced, with its temporary file
// beside it; the links stay links.
TEST_P(PosixPageFile, WritesThroughSymbolicLinks) {
  fs::create_directory(folder.Root() / "pages");
  fs::create_directory(folder.Root() / "links");
  const std::string target = folder.Write("pages/page.html", "old");
  struct Case {
    std::string link, leadsTo;
  } cases[] = {
      {"links/relative", "../pages/page.html"},
      {"links/absolute", target},
      {"links/chain", "relative"},
      {"links/dangling", "../pages/new.html"},
  };
  for (const auto& c : cases) fs::create_symlink(c.leadsTo, folder.Root() / c.link);
  for (const auto& c : cases) {
    auto stream = Open(folder.Path(c.link));
    ASSERT_TRUE(stream) << c.link << ": " << reason;
    const auto temporary = OpenFileIn(folder.Root() / "pages");
    EXPECT_TRUE(temporary) << c.link << ": the temporary file is not beside the file replaced";
    ASSERT_TRUE(stream->Write(c.link.data(), c.link.size(), reason) && stream->Commit(reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(folder.Root() / c.link)) << c.link;
    EXPECT_EQ(TempFolder::Read(folder.Path(c.link)), c.link);
  }
  EXPECT_EQ(TempFolder::Read(target), "links/chain");
  EXPECT_EQ(TempFolder::Read(folder.Path("pages/new.html")), "links/dangling");
  EXPECT_TRUE(IsSameFile(folder.Path("links/absolute"), target));
  EXPECT_EQ(NamesIn(folder.Root() / "pages"), (std::vector<std::string>{"new.html", "page.html"}));
  EXPECT_EQ(NamesIn(folder.Root() / "links"), (std::vector<std::string>{"absolute", "chain", "dangling", "relative"}));
}

// Only a regular file is replaced: renaming over a device or a pipe would
// remove it, and writing to a pipe nobody reads would wait for ever.
TEST_P(PosixPageFile, RefusesFoldersDevicesPipesAndLinkLoopsAndLeavesThemAlone) {
  const fs::path fifo = folder.Root() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(folder.Root() / "folder");
  fs::create_symlink("fifo", folder.Root() / "to-fifo");
  fs::create_symlink("loop-b", folder.Root() / "loop-a");
  fs::create_symlink("loop-a", folder.Root() / "loop-b");
  fs::create_symlink("/dev/null", folder.Root() / "to-null");
  const std::pair<std::string, std::string> cases[] = {
      {fifo.string(), file_system::kNotARegularFile},
      {folder.Path("to-fifo"), file_system::kNotARegularFile},
      {folder.Path("to-null"), file_system::kNotARegularFile},
      {"/dev/null", file_system::kNotARegularFile},
      {folder.Path("loop-a"), std::strerror(ELOOP)},
      {folder.Path("folder"), std::strerror(EISDIR)},
      {folder.Path("to-fifo") + "/", std::strerror(ENOTDIR)},
  };
  for (const auto& [destination, expected] : cases) {
    EXPECT_FALSE(Open(destination)) << destination;
    EXPECT_EQ(reason, expected) << destination;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_empty(folder.Root() / "folder"));
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"fifo", "folder", "loop-a", "loop-b", "to-fifo", "to-null"}));
}

// Writes a page bigger than the child may write; the old page must stay.
int WriteTooMuch(const std::string& page, Naming naming) {
  std::string reason;
  auto stream = OpenPageFile(page, naming, reason);
  if (!stream) return 2;
  const std::string big(2 << 20, 'x');
  if (stream->Write(big.data(), big.size(), reason) && stream->Commit(reason)) return 3;
  return reason.empty() ? 4 : 0;
}

TEST_P(PosixPageFile, WriteCutShortByAFileSizeLimitLeavesTheOldPage) {
  const std::string page = folder.Write("page.html", "old page");
  const Naming naming = GetParam();
  EXPECT_EQ(ExitCode(InChild([&] {
              signal(SIGXFSZ, SIG_IGN);
              const struct rlimit limit = {1 << 20, 1 << 20};
              setrlimit(RLIMIT_FSIZE, &limit);
              return WriteTooMuch(page, naming);
            })),
            0);
  EXPECT_EQ(TempFolder::Read(page), "old page");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"page.html"});
}

TEST_P(PosixPageFile, FullFileSystemLeavesTheOldPage) {
  const fs::path disk = folder.Root() / "disk";
  fs::create_directory(disk);
  if (mount("tessary-test", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
  const std::unique_ptr<const char, int (*)(const char*)> unmount(disk.c_str(), umount);
  const std::string page = (disk / "page.html").string();
  std::ofstream(page, std::ios::binary) << "old page";
  EXPECT_EQ(WriteTooMuch(page, GetParam()), 0);
  EXPECT_EQ(TempFolder::Read(page), "old page");
  EXPECT_EQ(NamesIn(disk), std::vector<std::string>{"page.html"});
}

// From now on the process's calls of system call number fail with error.
bool MakeSystemCallFail(long number, int error) {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(number), 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<std::uint32_t>(error)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program = {static_cast<unsigned short>(std::size(filter)), filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// The calls that seldom fail (a flush that meets a disk error, reading or
// setting attributes): the old page stays and the error is the system's.
TEST_P(PosixPageFile, FailingFlushOrAttributesLeaveTheOldPage) {
  const std::string page = folder.Write("page.html", "old page");
  const std::string list = AccessList({{0x01, 6, ~0u}, {0x02, 4, kOtherUser}, {0x04, 0, ~0u}, {0x10, 4, ~0u}, {0x20, 0, ~0u}});
  if (setxattr(page.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0)
    GTEST_SKIP() << "this file system has no access lists: " << std::strerror(errno);
  const Naming naming = GetParam();
  for (const long call : {SYS_fsync, SYS_listxattr, SYS_getxattr, SYS_fsetxattr}) {
    EXPECT_EQ(ExitCode(InChild([&] {
                if (!MakeSystemCallFail(call, EIO)) return 9;
                std::string reason;
                auto stream = OpenPageFile(page, naming, reason);
                if (stream && stream->Write("new", 3, reason) && stream->Commit(reason)) return 1;
                return reason == std::strerror(EIO) ? 0 : 2;
              })),
              0)
        << "system call " << call;
    EXPECT_EQ(TempFolder::Read(page), "old page");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"page.html"});
  }
}

// As a user other than root, who may not write everything.
TEST_P(PosixPageFile, RefusesWhatTheUserMayNotWrite) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  fs::create_directory(folder.Root() / "locked");
  const std::string inLocked = folder.Write("locked/page.html", "locked page");
  const std::string readOnly = folder.Write("read-only.html", "read-only page");
  ASSERT_EQ(chmod(inLocked.c_str(), 0666), 0);
  ASSERT_EQ(chmod(readOnly.c_str(), 0644), 0);
  ASSERT_EQ(chmod(folder.Path("locked").c_str(), 0755), 0);
  ASSERT_EQ(chmod(folder.Root().c_str(), 0777), 0);
  const Naming naming = GetParam();
  for (const std::string& destination : {inLocked, folder.Path("locked/new.html"), readOnly}) {
    EXPECT_EQ(AsUser(kOtherUser, {},
                     [&] {
                       std::string why;
                       auto stream = OpenPageFile(destination, naming, why);
                       const bool written = stream && stream->Write("new", 3, why) && stream->Commit(why);
                       return written ? 1 : why == std::strerror(EACCES) ? 0 : 2;
                     }),
              0)
        << destination;
  }
  EXPECT_EQ(TempFolder::Read(inLocked), "locked page");
  EXPECT_EQ(TempFolder::Read(readOnly), "read-only page");
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"locked", "read-only.html"}));
}

TEST(OpenSourceFile, RefusesASourceTheUserMayNotReadWithTheReason) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  TempFolder folder;
  const std::string source = folder.Write("private.txt", "secret");
  ASSERT_EQ(chmod(source.c_str(), 0600), 0);
  EXPECT_EQ(AsUser(kOtherUser, {},
                   [&] {
                     std::string reason;
                     return OpenSourceFile(source, reason) ? 1 : reason == std::strerror(EACCES) ? 0 : 2;
                   }),
            0);
}

// An interrupt while the page is written removes the temporary file and
// ends the program as the signal does; one ignored beforehand stays ignored.
TEST_P(PosixPageFile, InterruptRemovesTheTemporaryFileAndEndsAsTheSignalDoes) {
  const std::string page = folder.Write("page.html", "old page");
  const Naming naming = GetParam();
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    const int status = InChild([&] {
      InstallInterruptCleanup();
      std::string reason;
      auto stream = OpenPageFile(page, naming, reason);
      if (!stream || !stream->Write("new", 3, reason)) return 2;
      raise(signalNumber);
      return 3;
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << signalNumber << ": " << status;
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"page.html"}) << signalNumber;
  }
  EXPECT_EQ(ExitCode(InChild([&] {
              signal(SIGHUP, SIG_IGN);
              InstallInterruptCleanup();
              std::string reason;
              auto stream = OpenPageFile(page, naming, reason);
              raise(SIGHUP);
              return stream && stream->Write("new", 3, reason) && stream->Commit(reason) ? 0 : 2;
            })),
            0);
  EXPECT_EQ(TempFolder::Read(page), "new");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"page.html"});
}

// Where the file system allows an unnamed file, not even a program killed
// without warning leaves its temporary file.
TEST(UnnamedPageFile, KilledProgramLeavesNoFile) {
  TempFolder folder;
  if (!UnnamedFilesWork(folder.Root())) GTEST_SKIP() << "this file system refuses unnamed files (O_TMPFILE)";
  const std::string page = folder.Write("page.html", "old page");
  const int status = InChild([&] {
    std::string reason;
    auto stream = OpenPageFile(page, reason);
    if (!stream || !stream->Write("new", 3, reason)) return 2;
    raise(SIGKILL);
    return 3;
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  EXPECT_EQ(TempFolder::Read(page), "old page");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"page.html"});
}

}  // namespace
