// tessary-cli interrupted while it writes a page: the old page stays, no
// temporary file is left, and the program ends as the signal ends it.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "converter_program.h"

namespace {

// Whether the process holds a file open in folder: the page being written,
// named or not.
bool WritesIn(pid_t process, const fs::path& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
    const fs::path target = fs::read_symlink(entry.path(), error);
    if (!error && target.parent_path() == folder && target.filename() != "source.txt") return true;
  }
  return false;
}

class InterruptedProgram : public ConverterProgram, public testing::WithParamInterface<bool> {
 protected:
  // Starts the program on the source; with named set, in a view of the
  // system without /proc, where the page cannot be created unnamed.
  pid_t Start(bool named) {
    std::vector<std::string> arguments = {Program(), "-q", "-o", (folder_ / "page.html").string(),
                                          (folder_ / "source.txt").string()};
    if (named) {
      arguments.insert(arguments.begin(), {"sh", "-c", "mount -t tmpfs none /proc && exec \"$@\"", "sh"});
      // A user other than root may mount in a namespace of its own.
      if (geteuid() != 0) arguments.insert(arguments.begin(), {"--user", "--map-root-user"});
      arguments.insert(arguments.begin(), {"unshare", "--mount"});
    }
    const pid_t child = fork();
    if (child == 0) {
      // No core for the signals that would dump one.
      const struct rlimit noCore = {0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      std::vector<char*> argv;
      for (auto& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    return child;
  }
};

INSTANTIATE_TEST_SUITE_P(Named, InterruptedProgram, testing::Bool());

TEST_P(InterruptedProgram, LeavesTheOldPageAndNoTemporaryFile) {
  const bool named = GetParam();
  // Converted for a good half second, long enough to be caught while writing.
  Write("source.txt", std::string(32 << 20, '&'));
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU}) {
    Write("page.html", "old page");
    const pid_t child = Start(named);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool caught = false;
    while (!(caught = WritesIn(child, folder_)) && std::chrono::steady_clock::now() < giveUp &&
           waitpid(child, nullptr, WNOHANG) == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!caught && named && waitpid(child, nullptr, WNOHANG) == child)
      GTEST_SKIP() << "this system lets no mount namespace hide /proc from the program";
    ASSERT_TRUE(caught) << "never saw the program write its page";
    if (named) {
      EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 3) << "no named temporary file beside the page";
    }
    kill(child, signalNumber);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << strsignal(signalNumber) << ": " << status;
    EXPECT_TRUE(Read("page.html") == "old page") << strsignal(signalNumber) << ": the page was replaced";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"page.html", "source.txt"})) << strsignal(signalNumber);
  }
}

}  // namespace
