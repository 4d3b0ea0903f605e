#include "interrupt_cleanup.h"

#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Written only while the signals are held back, read by the handler.
char pendingName[PATH_MAX];
volatile std::sig_atomic_t pendingNamed = 0;

sigset_t heldSignals;
sigset_t savedMask;
int holdDepth = 0;

sigset_t Signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kSignals) sigaddset(&set, signal);
  return set;
}

void RemoveAndEnd(int signal) {
  if (pendingNamed) unlink(pendingName);
  // The default action, taken again, ends the program with the status the
  // signal gives: 128 + its number in a shell.
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  raise(signal);
}

}  // namespace

void InstallInterruptCleanup() {
  heldSignals = Signals();
  struct sigaction action = {};
  action.sa_handler = RemoveAndEnd;
  action.sa_mask = heldSignals;
  for (int signal : kSignals) {
    struct sigaction previous;
    // A signal the caller chose to ignore (nohup) stays ignored.
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

void RemoveOnInterrupt(const std::filesystem::path& path) {
  InterruptHold hold;
  pendingNamed = 0;
  // A name too long for the buffer is not removed; the system would not
  // have accepted it as a path either.
  const std::string& name = path.native();
  if (name.empty() || name.size() >= sizeof pendingName) return;
  std::memcpy(pendingName, name.c_str(), name.size() + 1);
  pendingNamed = 1;
}

InterruptHold::InterruptHold() {
  if (holdDepth++ == 0) {
    const sigset_t set = Signals();
    pthread_sigmask(SIG_BLOCK, &set, &savedMask);
  }
}

InterruptHold::~InterruptHold() {
  if (--holdDepth == 0) pthread_sigmask(SIG_SETMASK, &savedMask, nullptr);
}
