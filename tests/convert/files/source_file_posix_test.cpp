// Sources where POSIX systems differ: other users, pipes and devices read
// once into a spool file, and read errors.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "interrupt_cleanup.h"
#include "posix_test_support.h"
#include "source_file.h"
#include "temp_folder.h"

namespace {

using namespace posix_test;

std::string ReadToEnd(SourceStream& source) {
  std::string text, reason;
  char buffer[4096];
  for (std::size_t got; source.Read(buffer, sizeof buffer, got, reason) && got > 0;) text.append(buffer, got);
  return text;
}

// Sets an environment variable while it exists.
class Variable {
 public:
  Variable(const char* name, const std::string& value) : name_(name) {
    if (const char* saved = std::getenv(name)) saved_ = saved;
    setenv(name, value.c_str(), 1);
  }
  ~Variable() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(OpenSourceFile, RefusesASourceTheUserMayNotReadWithTheReason) {
  TempFolder folder;
  const std::string source = folder.Write("private.txt", "secret");
  ASSERT_EQ(chmod(source.c_str(), geteuid() == 0 ? 0600 : 0200), 0);
  EXPECT_EQ(AsAnotherUserWherePossible([&] {
              std::string reason;
              return OpenSourceFile(source, reason) ? 1 : reason == std::strerror(EACCES) ? 0 : 2;
            }),
            0);
}

// A read that fails for good is an error, not the end of the text.
TEST(OpenSourceFile, ReportsAReadThatFails) {
  TempFolder folder;
  const std::string path = folder.Write("notes.txt", "text");
  EXPECT_EQ(ExitCode(InChild([&] {
              std::string reason;
              // The next descriptor the process opens.
              const int next = dup(0);
              close(next);
              const auto source = OpenSourceFile(path, reason);
              if (!source || !MakeSystemCallFail(SYS_read, EIO, next)) return 9;
              std::size_t got = 0;
              char buffer[16];
              if (source->Read(buffer, sizeof buffer, got, reason)) return 1;
              return reason == std::strerror(EIO) ? 0 : 2;
            })),
            0);
}

// A FIFO gives its bytes once: they are kept in a spool file in $TMPDIR,
// read as often as the conversion needs.
TEST(OpenSourceFile, SpoolsAPipeInTheTemporaryFolder) {
  TempFolder folder;
  const fs::path fifo = folder.Root() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(folder.Root() / "spool");
  const Variable temporary("TMPDIR", folder.Path("spool"));
  const std::string text(200000, 't');
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << text; });
  std::string reason;
  const auto source = OpenSourceFile(fifo.string(), reason);
  writer.join();
  ASSERT_TRUE(source) << reason;
  EXPECT_TRUE(OpenFileIn(folder.Root() / "spool")) << "no spool file open in $TMPDIR";
  EXPECT_TRUE(fs::is_empty(folder.Root() / "spool"));
  SourceIdentity before, after;
  ASSERT_TRUE(source->Identify(before, reason)) << reason;
  EXPECT_TRUE(ReadToEnd(*source) == text);
  ASSERT_TRUE(source->Rewind(reason)) << reason;
  EXPECT_TRUE(ReadToEnd(*source) == text);
  ASSERT_TRUE(source->Identify(after, reason)) << reason;
  EXPECT_EQ(after, before);
}

// An endless source (a FIFO fed for ever) against a missing spool folder, a
// file-size limit and a small disk: an error naming the folder. The limit
// also keeps a spool in a wrong folder from filling the machine's.
TEST(OpenSourceFile, NamesTheSpoolFolderWhenTheSpoolFails) {
  TempFolder folder;
  const std::string spool = folder.Path("spool");
  fs::create_directory(spool);
  const std::string fifo = folder.Path("endless");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const auto spoolsEndlessly = [&](const std::string& into, rlim_t limit, int error) {
    InstallInterruptCleanup();
    const struct rlimit sizeLimit = {limit, limit};
    setrlimit(RLIMIT_FSIZE, &sizeLimit);
    setenv("TMPDIR", into.c_str(), 1);
    // The feeder ends on a closed pipe, not the child.
    std::signal(SIGPIPE, SIG_IGN);
    std::thread([fifo] {
      const int writing = open(fifo.c_str(), O_WRONLY);
      const std::string zeros(65536, '\0');
      while (write(writing, zeros.data(), zeros.size()) > 0) {
      }
    }).detach();
    std::string reason;
    if (OpenSourceFile(fifo, reason)) return 1;
    return reason == std::string(std::strerror(error)) + " in the spool folder " + into ? 0 : 2;
  };
  EXPECT_EQ(ExitCode(InChild([&] { return spoolsEndlessly(folder.Path("missing"), 1 << 20, ENOENT); })), 0);
  EXPECT_EQ(ExitCode(InChild([&] { return spoolsEndlessly(spool, 1 << 20, EFBIG); })), 0);
  const int full = WithOwnMounts([&] {
    if (mount("tessary-test", spool.c_str(), "tmpfs", 0, "size=1m") != 0) return kNoMountNamespace;
    return spoolsEndlessly(spool, 8 << 20, ENOSPC);
  });
  if (full != kNoMountNamespace) {
    EXPECT_EQ(full, 0);
  }
}

// How many descriptors the process holds, as the system lists them.
std::size_t DescriptorsOpen() { return std::distance(fs::directory_iterator("/proc/self/fd"), {}); }

// Feeds fifo with text on a thread, until the text or the reader ends.
std::thread Feed(const std::string& fifo, std::string text) {
  std::signal(SIGPIPE, SIG_IGN);
  return std::thread([fifo, text = std::move(text)] {
    const int writing = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = write(writing, text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(writing);
  });
}

// A source that fails, or whose spool fails, leaves no descriptor open, nor
// a spool file, named where the spool folder's file system has no unnamed
// files. Each case runs in a child of its own.
TEST(OpenSourceFile, FailingSourcesAndSpoolsLeaveNothingOpen) {
  TempFolder folder;
  const std::string fifo = folder.Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string spool = folder.Path("spool");
  fs::create_directory(spool);
  const Variable temporary("TMPDIR", spool);
  // 0 when source, fed with text unless empty, fails with the error and
  // leaves as many descriptors open as before, once the feeder is done.
  const auto failsCleanly = [&](const std::string& source, std::string text, int error) {
    const std::size_t before = DescriptorsOpen();
    std::thread feeder = text.empty() ? std::thread() : Feed(fifo, std::move(text));
    std::string reason;
    const bool opened = OpenSourceFile(source, reason) != nullptr;
    if (feeder.joinable()) feeder.join();
    if (opened) return 1;
    if (!reason.starts_with(std::strerror(error))) return 2;
    return DescriptorsOpen() == before ? 0 : 3;
  };
  const auto writeFails = [&] {
    const struct rlimit limit = {1 << 16, 1 << 16};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_IGN);
    return failsCleanly(fifo, std::string(1 << 20, 'x'), EFBIG);
  };
  EXPECT_EQ(ExitCode(InChild([&] { return failsCleanly(spool, "", EISDIR); })), 0) << "a folder";
  EXPECT_EQ(ExitCode(InChild([&] { return MakeSystemCallFail(SYS_read, EIO) ? failsCleanly(fifo, "text", EIO) : 9; })),
            0)
      << "a failing read";
  EXPECT_EQ(ExitCode(InChild(writeFails)), 0) << "a failing write";
  EXPECT_EQ(ExitCode(InChild([&] {
              if (!RefuseUnnamedFiles()) return 9;
              std::thread feeder = Feed(fifo, "text");
              std::string reason;
              const auto source = OpenSourceFile(fifo, reason);
              feeder.join();
              if (!source) return 1;
              if (!fs::is_empty(spool)) return 2;
              return writeFails() == 0 && fs::is_empty(spool) ? 0 : 3;
            })),
            0)
      << "a named spool";
}

}  // namespace
