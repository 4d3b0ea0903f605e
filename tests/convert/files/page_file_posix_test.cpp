// The page file where POSIX systems differ from Windows: permissions and
// owners, access lists, links and rivals, devices, limits, other users, and
// signals.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <semaphore>
#include <thread>

#include <gtest/gtest.h>

#include "interrupt_cleanup.h"
#include "page_file.h"
#include "page_file_fixture.h"
#include "page_target.h"
#include "own_devices_posix.h"
#include "posix_test_support.h"
#include "same_file.h"

namespace {

using namespace posix_test;
using file_system::FileStep;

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

INSTANTIATE_TEST_SUITE_P(Naming, PosixPageFile, testing::Values(Naming::UnnamedWherePossible, Naming::NamedOnly));

// The temporary file is looked at before any byte is written to it: it must
// already be no more open to others than the page it replaces.
// Without root only the user's own owner and group can be given.
TEST_P(PosixPageFile, TemporaryFileHasTheReplacedFilesModeAndOwnerBeforeItIsWritten) {
  struct Case {
    mode_t mode;
    uid_t owner;
    gid_t group;
  };
  std::vector<Case> cases = {{0600, geteuid(), getegid()}, {0604, geteuid(), getegid()}};
  if (geteuid() == 0)
    cases.insert(cases.end(), {{0640, kOtherUser, kOtherGroup}, {0604, kOtherUser, 0}, {02755, 0, kOtherGroup}});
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
// beside it; the links stay links. A link to nothing is refused, as cp
// refuses it: where it points is not the user's to choose.
TEST_P(PosixPageFile, WritesThroughSymbolicLinksToFiles) {
  fs::create_directory(folder.Root() / "pages");
  fs::create_directory(folder.Root() / "links");
  const std::string target = folder.Write("pages/page.html", "old");
  struct Case {
    std::string link, leadsTo;
  } cases[] = {
      {"links/relative", "../pages/page.html"},
      {"links/absolute", target},
      {"links/chain", "relative"},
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
  EXPECT_TRUE(IsSameFile(folder.Path("links/absolute"), target));

  fs::create_symlink("../pages/new.html", folder.Root() / "links/dangling");
  EXPECT_FALSE(Open(folder.Path("links/dangling")));
  EXPECT_EQ(reason, file_system::kDanglingLink);
  EXPECT_EQ(NamesIn(folder.Root() / "pages"), std::vector<std::string>{"page.html"});
  EXPECT_EQ(NamesIn(folder.Root() / "links"), (std::vector<std::string>{"absolute", "chain", "dangling", "relative"}));
}

// A rival plants a link to a file of their choosing where a new page goes,
// at the moment the old way had checked the destination and not yet
// followed its links: the link is refused. Planted once the page is under
// way, it is replaced by the page, never followed.
TEST_P(PosixPageFile, ALinkPlantedMeanwhileIsNeverFollowed) {
  fs::create_directory(folder.Root() / "elsewhere");
  const std::string destination = folder.Path("page.html");
  const fs::path victim = folder.Root() / "elsewhere" / "victim.html";
  const auto plant = [&] { fs::create_symlink(victim, destination); };
  {
    const AtStep rival(FileStep::DestinationChecked, plant);
    EXPECT_FALSE(Open(destination));
    EXPECT_EQ(reason, file_system::kDanglingLink);
  }
  fs::remove(destination);
  {
    const AtStep rival(FileStep::TemporaryCreated, plant);
    EXPECT_TRUE(WritePage(destination, "page")) << reason;
  }
  EXPECT_FALSE(fs::is_symlink(destination));
  EXPECT_EQ(TempFolder::Read(destination), "page");
  EXPECT_TRUE(fs::is_empty(folder.Root() / "elsewhere"));
}

// A destination replaced just after the system found it, as another
// program saving the file does, is looked up again: the page replaces the
// newer file. One replaced at every lookup is refused, saying so, and the
// files stay as the rival left them. Through a link alike; one removed
// meanwhile is then a new page.
TEST_P(PosixPageFile, ADestinationReplacedMeanwhileIsLookedUpAgain) {
  const std::string page = folder.Path("page.html");
  fs::create_symlink("page.html", folder.Root() / "link.html");
  static std::function<void()> replace;
  replace = [&] {
    folder.Write("newer", "newer");
    fs::rename(folder.Path("newer"), page);
  };
  for (const std::string& destination : {page, folder.Path("link.html")}) {
    folder.Write("page.html", "old");
    {
      const AtStep rival(FileStep::DestinationChecked, replace);
      EXPECT_TRUE(WritePage(destination, "page")) << destination << ": " << reason;
    }
    EXPECT_EQ(TempFolder::Read(page), "page") << destination;
    file_system::onFileStep = [](FileStep step) {
      if (step == FileStep::DestinationChecked) replace();
    };
    EXPECT_FALSE(Open(destination)) << destination;
    file_system::onFileStep = nullptr;
    EXPECT_EQ(reason, file_system::kDestinationReplaced) << destination;
    EXPECT_EQ(TempFolder::Read(page), "newer") << destination;
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"link.html", "page.html"})) << destination;
  }
  replace = nullptr;
  // One removed meanwhile takes a new page.
  {
    const AtStep rival(FileStep::DestinationChecked, [&] { fs::remove(page); });
    EXPECT_TRUE(WritePage(page, "page")) << reason;
  }
  EXPECT_EQ(TempFolder::Read(page), "page");
}

// Whether the kernel follows no link planted in a sticky folder by another
// user (fs.protected_symlinks): a setting of the machine's, which no test
// changes.
bool LinksProtected() {
  std::string setting;
  std::ifstream("/proc/sys/fs/protected_symlinks") >> setting;
  return setting == "1";
}

// Another user (as root; else the user's own thread) plants and removes a
// link to a file in a folder only root may write, over and over, in a
// sticky folder where pages are written: no page ever lands there.
TEST(PageFileRace, ALinkPlantedInALoopIsNeverFollowed) {
  if (!LinksProtected()) GTEST_SKIP() << "fs.protected_symlinks is not 1, and the test leaves the machine's settings";
  TempFolder folder;
  const fs::path shared = folder.Root() / "shared";
  fs::create_directories(folder.Root() / "private");
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  fs::permissions(folder.Root(), fs::perms::all);
  const std::string destination = (shared / "page.html").string();
  const std::string victim = (folder.Root() / "private" / "victim.html").string();
  std::atomic<bool> done{false};
  const auto plantUntil = [&](const std::atomic<bool>& stop) {
    while (!stop) {
      symlink(victim.c_str(), destination.c_str());
      unlink(destination.c_str());
    }
  };
  std::thread planterThread;
  pid_t planter = -1;
  if (geteuid() == 0) {
    planter = fork();
    if (planter == 0) {
      if (setgid(kOtherUser) == 0 && setuid(kOtherUser) == 0) plantUntil(done);
      _exit(1);
    }
  } else {
    planterThread = std::thread(plantUntil, std::cref(done));
  }
  int written = 0, refused = 0;
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
       std::chrono::steady_clock::now() < end && !fs::exists(victim);) {
    std::string reason;
    auto page = OpenPageFile(destination, reason);
    const bool ok = page && page->Write("page", 4, reason) && page->Commit(reason);
    ++(ok ? written : refused);
    // A page of root's in the sticky folder is not the planter's to remove.
    if (ok) unlink(destination.c_str());
  }
  done = true;
  if (planter > 0) {
    kill(planter, SIGKILL);
    waitpid(planter, nullptr, 0);
  }
  if (planterThread.joinable()) planterThread.join();
  EXPECT_FALSE(fs::exists(victim)) << written << " pages written, " << refused << " refused";
  EXPECT_GT(written + refused, 0);
}

// A device takes the page as it is written, as standard output would:
// renaming over it would remove it. The device is the test's own.
TEST_P(PosixPageFile, WritesDevicesAsTheyAre) {
  const std::string null = folder.Path("null");
  if (const std::string why = own_devices::Make(null, own_devices::Kind::Null); !why.empty()) GTEST_SKIP() << why;
  fs::create_symlink("null", folder.Root() / "to-null");
  for (const std::string& device : {null, folder.Path("to-null")}) {
    EXPECT_TRUE(WritePage(device, "page")) << device << ": " << reason;
    // What went out is gone: the page cannot be begun again.
    EXPECT_FALSE(Open(device)->CanRestart()) << device;
  }
  EXPECT_TRUE(fs::is_character_file(null));
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"null", "to-null"}));
}

// A pipe takes the page as it is written; folders and loops are refused,
// and a socket with its own reason.
TEST_P(PosixPageFile, WritesPipesAsTheyAreAndRefusesFoldersAndLoops) {
  const fs::path fifo = folder.Root() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(folder.Root() / "folder");
  fs::create_symlink("fifo", folder.Root() / "to-fifo");
  fs::create_symlink("loop-b", folder.Root() / "loop-a");
  fs::create_symlink("loop-a", folder.Root() / "loop-b");
  // A bound socket: a device-like file that no open for writing takes.
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address = {.sun_family = AF_UNIX, .sun_path = {}};
  folder.Path("socket").copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
  for (const std::string& pipe : {fifo.string(), folder.Path("to-fifo")}) {
    std::string read;
    std::thread reader([&] { read = TempFolder::Read(fifo); });
    EXPECT_TRUE(WritePage(pipe, std::string(100000, 'p'))) << pipe << ": " << reason;
    reader.join();
    EXPECT_TRUE(read == std::string(100000, 'p')) << pipe << ": " << read.size() << " bytes";
  }
  const std::pair<std::string, std::string> refused[] = {
      {folder.Path("loop-a"), std::strerror(ELOOP)},
      {folder.Path("folder"), std::strerror(EISDIR)},
      {folder.Path("to-fifo") + "/", std::strerror(ENOTDIR)},
      {folder.Path("folder/"), std::strerror(EISDIR)},
      {folder.Path("new/"), std::strerror(ENOENT)},
      {folder.Path("socket"), std::strerror(ENXIO)},
  };
  for (const auto& [destination, expected] : refused) {
    EXPECT_FALSE(Open(destination)) << destination;
    EXPECT_EQ(reason, expected) << destination;
  }
  close(listener);
  EXPECT_TRUE(fs::is_socket(folder.Root() / "socket"));
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_empty(folder.Root() / "folder"));
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"fifo", "folder", "loop-a", "loop-b", "socket", "to-fifo"}));
}

// Writes a page bigger than the child may write; the old page must stay.
int WriteTooMuch(const std::string& page, Naming naming) {
  std::string reason;
  auto stream = OpenPageFile(page, naming, reason);
  if (!stream) return 2;
  const std::string big(2 << 20, 'x');
  if (stream->Write(big.data(), big.size(), reason) && stream->Commit(reason)) return 3;
  return reason == std::strerror(EFBIG) ? 0 : 4;
}

TEST_P(PosixPageFile, WriteCutShortByAFileSizeLimitLeavesTheOldPage) {
  const std::string page = folder.Write("page.html", "old page");
  const Naming naming = GetParam();
  EXPECT_EQ(ExitCode(InChild([&] {
              // The clean-up ignores the signal the limit sends.
              InstallInterruptCleanup();
              const struct rlimit limit = {1 << 20, 1 << 20};
              setrlimit(RLIMIT_FSIZE, &limit);
              return WriteTooMuch(page, naming);
            })),
            0);
  EXPECT_EQ(TempFolder::Read(page), "old page");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"page.html"});
}

// A 1 MiB tmpfs, mounted where only this test's child sees it.
TEST_P(PosixPageFile, FullFileSystemLeavesTheOldPage) {
  const fs::path disk = folder.Root() / "disk";
  fs::create_directory(disk);
  const Naming naming = GetParam();
  const int result = WithOwnMounts([&] {
    if (mount("tessary-test", disk.c_str(), "tmpfs", 0, "size=1m") != 0) return kNoMountNamespace;
    const std::string page = (disk / "page.html").string();
    std::ofstream(page, std::ios::binary) << "old page";
    std::string reason;
    auto stream = OpenPageFile(page, naming, reason);
    if (!stream) return 2;
    const std::string big(2 << 20, 'x');
    if (stream->Write(big.data(), big.size(), reason) && stream->Commit(reason)) return 3;
    if (reason != std::strerror(ENOSPC)) return 4;
    stream.reset();
    return TempFolder::Read(page) == "old page" && NamesIn(disk) == std::vector<std::string>{"page.html"} ? 0 : 5;
  });
  if (result == kNoMountNamespace) GTEST_SKIP() << "the system lets this user mount no tmpfs, even in a namespace";
  EXPECT_EQ(result, 0);
}

// The calls that seldom fail (a flush that meets a disk error, reading or
// setting attributes, emptying the file to begin again): the old page
// stays and the error is the system's.
TEST_P(PosixPageFile, FailingFlushOrAttributesLeaveTheOldPage) {
  const std::string page = folder.Write("page.html", "old page");
  const std::string list = AccessList({{0x01, 6, ~0u}, {0x02, 4, kOtherUser}, {0x04, 0, ~0u}, {0x10, 4, ~0u}, {0x20, 0, ~0u}});
  if (setxattr(page.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0)
    GTEST_SKIP() << "this file system has no access lists: " << std::strerror(errno);
  const Naming naming = GetParam();
  for (const long call : {SYS_fsync, SYS_llistxattr, SYS_lgetxattr, SYS_fsetxattr, SYS_flistxattr, SYS_ftruncate}) {
    EXPECT_EQ(ExitCode(InChild([&] {
                if (!MakeSystemCallFail(call, EIO)) return 9;
                std::string reason;
                auto stream = OpenPageFile(page, naming, reason);
                if (stream && stream->Write("new", 3, reason) && stream->Restart(reason) &&
                    stream->Write("new", 3, reason) && stream->Commit(reason))
                  return 1;
                return reason == std::strerror(EIO) ? 0 : 2;
              })),
              0)
        << "system call " << call;
    EXPECT_EQ(TempFolder::Read(page), "old page");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"page.html"});
  }
}

// As a user other than root, who may not write everything: another user
// where the test runs as root, else the user, in folders and files locked
// to the user.
TEST_P(PosixPageFile, RefusesWhatTheUserMayNotWrite) {
  const bool root = geteuid() == 0;
  fs::create_directory(folder.Root() / "locked");
  const std::string inLocked = folder.Write("locked/page.html", "locked page");
  const std::string readOnly = folder.Write("read-only.html", "read-only page");
  ASSERT_EQ(chmod(inLocked.c_str(), 0666), 0);
  ASSERT_EQ(chmod(readOnly.c_str(), root ? 0644 : 0444), 0);
  ASSERT_EQ(chmod(folder.Path("locked").c_str(), root ? 0755 : 0555), 0);
  ASSERT_EQ(chmod(folder.Root().c_str(), 0777), 0);
  const Naming naming = GetParam();
  for (const std::string& destination : {inLocked, folder.Path("locked/new.html"), readOnly}) {
    EXPECT_EQ(AsAnotherUserWherePossible([&] {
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

// Every signal whose default action ends a program, but SIGKILL and
// SIGXFSZ, which the clean-up ignores. A signal a tool already handles (the
// sanitizers handle the faults) goes back to that tool, not to its default.
std::vector<int> EndingSignals() {
  std::vector<int> signals;
  for (int signal = 1; signal <= SIGRTMAX; ++signal) {
    const bool stopsOrIsIgnored = signal == SIGCHLD || signal == SIGCONT || signal == SIGSTOP || signal == SIGTSTP ||
                                  signal == SIGTTIN || signal == SIGTTOU || signal == SIGURG || signal == SIGWINCH;
    struct sigaction action;
    const bool byDefault = sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_DFL;
    // The C library keeps the signals between 31 and SIGRTMIN for itself.
    if (!stopsOrIsIgnored && byDefault && signal != SIGKILL && signal != SIGXFSZ && (signal < 32 || signal >= SIGRTMIN))
      signals.push_back(signal);
  }
  return signals;
}

// An interrupt while the page is written removes the temporary file and
// ends the program as the signal does; one ignored beforehand stays ignored.
TEST_P(PosixPageFile, InterruptRemovesTheTemporaryFileAndEndsAsTheSignalDoes) {
  const std::string page = folder.Write("page.html", "old page");
  const Naming naming = GetParam();
  for (const int signalNumber : EndingSignals()) {
    const int status = InChild([&] {
      InstallInterruptCleanup();
      std::string reason;
      auto stream = OpenPageFile(page, naming, reason);
      if (!stream || !stream->Write("new", 3, reason)) return 2;
      raise(signalNumber);
      return 3;
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << strsignal(signalNumber) << ": " << status;
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"page.html"}) << strsignal(signalNumber);
  }
  EXPECT_EQ(ExitCode(InChild([&] {
              signal(SIGHUP, SIG_IGN);
              InstallInterruptCleanup();
              std::string reason;
              auto stream = OpenPageFile(page, naming, reason);
              raise(SIGHUP);
              raise(SIGXFSZ);
              return stream && stream->Write("new", 3, reason) && stream->Commit(reason) ? 0 : 2;
            })),
            0);
  EXPECT_EQ(TempFolder::Read(page), "new");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"page.html"});
}

// A signal that comes the moment the temporary file gets its name waits
// until the clean-up knows the name, and then removes the file.
TEST_P(PosixPageFile, ASignalAsTheTemporaryFileIsNamedStillRemovesIt) {
  const std::string page = folder.Write("page.html", "old page");
  const bool unnamed = GetParam() == Naming::UnnamedWherePossible && UnnamedFilesWork(folder.Root());
  const Naming naming = GetParam();
  const int status = InChild([&] {
    InstallInterruptCleanup();
    const AtStep signal(unnamed ? FileStep::TemporaryNamed : FileStep::TemporaryCreated, [] { raise(SIGTERM); });
    std::string reason;
    auto stream = OpenPageFile(page, naming, reason);
    return stream && stream->Write("new", 3, reason) && stream->Commit(reason) ? 3 : 2;
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(TempFolder::Read(page), "old page");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"page.html"});
}

bool Held(int signal) {
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  return sigismember(&mask, signal) == 1;
}

// Signal masks are a thread's own: so is a hold, whatever another thread
// holds. (A new thread would start with its creator's mask.)
TEST(InterruptHold, HoldsEachThreadOnItsOwn) {
  std::binary_semaphore go{0}, done{0};
  bool heldThere = false, releasedThere = false;
  std::thread other([&] {
    go.acquire();
    {
      const InterruptHold inner;
      heldThere = Held(SIGTERM);
    }
    releasedThere = !Held(SIGTERM);
    done.release();
  });
  {
    const InterruptHold outer;
    EXPECT_TRUE(Held(SIGTERM));
    go.release();
    done.acquire();
    EXPECT_TRUE(Held(SIGTERM));
  }
  other.join();
  EXPECT_TRUE(heldThere);
  EXPECT_TRUE(releasedThere);
  EXPECT_FALSE(Held(SIGTERM));
}

// The temporary file of a replaced page is looked at the moment it exists,
// before it gets the old page's mode: even with no umask it is the owner's.
TEST_P(PosixPageFile, TemporaryFileOfAReplacedPageStartsAsTheOwnersAlone) {
  const std::string page = folder.Write("page.html", "old");
  ASSERT_EQ(chmod(page.c_str(), 0666), 0);
  mode_t created = 0;
  const mode_t savedMask = umask(0);
  {
    const AtStep look(FileStep::TemporaryCreated, [&] {
      if (const auto temporary = OpenFileIn(folder.Root())) created = temporary->status.st_mode & 07777;
    });
    EXPECT_TRUE(WritePage(page, "new")) << reason;
  }
  umask(savedMask);
  EXPECT_EQ(created, 0600u) << std::oct << created;
  EXPECT_EQ(StatusOf(page).st_mode & 07777, 0666u);
}

// A folder's default access list is for new files: a replaced page keeps
// exactly what the old one had (here no list, so the user named in the
// default gets nothing), while a new page gets what any new file there gets.
TEST_P(PosixPageFile, AReplacedPageTakesNoAccessListFromItsFolder) {
  const fs::path shared = folder.Root() / "shared";
  fs::create_directory(shared);
  const std::string page = folder.Write("shared/page.html", "old");
  ASSERT_EQ(chmod(page.c_str(), 0640), 0);
  const std::string defaults =
      AccessList({{0x01, 7, ~0u}, {0x02, 4, kOtherUser}, {0x04, 5, ~0u}, {0x10, 5, ~0u}, {0x20, 0, ~0u}});
  if (setxattr(shared.c_str(), "system.posix_acl_default", defaults.data(), defaults.size(), 0) != 0)
    GTEST_SKIP() << "this file system has no default access lists: " << std::strerror(errno);
  ASSERT_TRUE(WritePage(page, "new")) << reason;
  EXPECT_EQ(Attribute(page, "system.posix_acl_access"), "<none>");
  EXPECT_EQ(StatusOf(page).st_mode & 07777, 0640u);

  const std::string plain = (shared / "plain.html").string();
  close(open(plain.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666));
  ASSERT_TRUE(WritePage(folder.Path("shared/new.html"), "new")) << reason;
  EXPECT_EQ(Attribute(folder.Path("shared/new.html"), "system.posix_acl_access"),
            Attribute(plain, "system.posix_acl_access"));
  EXPECT_NE(Attribute(plain, "system.posix_acl_access"), "<none>");
  EXPECT_EQ(StatusOf(folder.Path("shared/new.html")).st_mode, StatusOf(plain).st_mode);
}

// In a folder one may write and enter but not read, the page goes in but
// the folder cannot be opened to flush it: the page is written, and the
// caveat says why the flush was not done. (Root reads every folder: the
// writer is another user there.)
TEST_P(PosixPageFile, AFolderThatCannotBeReadTakesThePageWithACaveat) {
  const fs::path drop = folder.Root() / "drop";
  fs::create_directory(drop);
  const std::string page = folder.Write("drop/page.html", "old");
  if (geteuid() == 0) {
    ASSERT_EQ(chown(drop.c_str(), kOtherUser, kOtherUser), 0);
    ASSERT_EQ(chown(page.c_str(), kOtherUser, kOtherUser), 0);
  }
  ASSERT_EQ(chmod(drop.c_str(), 0300), 0);
  ASSERT_EQ(chmod(folder.Root().c_str(), 0777), 0);
  const Naming naming = GetParam();
  for (const std::string& destination : {page, (drop / "new.html").string()}) {
    EXPECT_EQ(AsAnotherUserWherePossible([&] {
                std::string why;
                auto stream = OpenPageFile(destination, naming, why);
                if (!stream || !stream->Write("new", 3, why) || !stream->Commit(why)) return 1;
                return stream->Caveat() == std::strerror(EACCES) ? 0 : 2;
              }),
              0)
        << destination;
    EXPECT_EQ(TempFolder::Read(destination), "new");
  }
  ASSERT_EQ(chmod(drop.c_str(), 0700), 0);
  EXPECT_EQ(NamesIn(drop), (std::vector<std::string>{"new.html", "page.html"}));
}

// Where the file system allows an unnamed file, not even a program killed
// without warning leaves its temporary file.
// A new page takes its name in one step: no temporary name is ever given
// that a kill -9 could leave behind.
TEST(UnnamedPageFile, NewPageTakesItsNameInOneStep) {
  TempFolder folder;
  if (!UnnamedFilesWork(folder.Root())) GTEST_SKIP() << "this file system refuses unnamed files (O_TMPFILE)";
  const std::string page = folder.Path("page.html");
  const int status = InChild([&] {
    const AtStep killed(FileStep::TemporaryNamed, [] { raise(SIGKILL); });
    std::string reason;
    auto stream = OpenPageFile(page, reason);
    return stream && stream->Write("new", 3, reason) && stream->Commit(reason) ? 0 : 2;
  });
  EXPECT_EQ(ExitCode(status), 0);
  EXPECT_EQ(TempFolder::Read(page), "new");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"page.html"});
}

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
