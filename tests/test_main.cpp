// The tests' entry point. On Windows no system dialog may block a headless
// run; on POSIX the tests see signals as a program started from an
// interactive shell does, however they were started (nohup, a background
// job of a script, which ignore some).
#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#endif

namespace {

void SetUpPlatform() {
#if defined(_WIN32)
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
#else
  for (int signal = 1; signal < NSIG; ++signal) {
    // A job control signal keeps what the shell gave it.
    if (signal == SIGTSTP || signal == SIGTTIN || signal == SIGTTOU) continue;
    struct sigaction action;
    if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) {
      action.sa_handler = SIG_DFL;
      sigaction(signal, &action, nullptr);
    }
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  SetUpPlatform();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
