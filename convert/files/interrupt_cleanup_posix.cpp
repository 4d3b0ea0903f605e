#include "interrupt_cleanup.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

// Whether the signal's default action ends the program. SIGKILL cannot be
// caught, and SIGXFSZ is ignored instead.
bool EndsTheProgram(int signal) {
  switch (signal) {
    case SIGKILL: case SIGXFSZ: case SIGCHLD: case SIGCONT: case SIGSTOP: case SIGTSTP: case SIGTTIN: case SIGTTOU:
    case SIGURG: case SIGWINCH:
      return false;
    default:
      return true;
  }
}

const sigset_t& HeldSignals() {
  static const sigset_t set = [] {
    sigset_t signals;
    sigemptyset(&signals);
    // The C library refuses the signals it keeps for itself.
    for (int signal = 1; signal < NSIG; ++signal)
      if (EndsTheProgram(signal)) sigaddset(&signals, signal);
    return signals;
  }();
  return set;
}

// Written only while the signals are held back, read by the handler.
char pendingName[NAME_MAX + 1];
volatile std::sig_atomic_t pendingFolder = AT_FDCWD;
volatile std::sig_atomic_t pendingNamed = 0;

// Threads inside a hold; a signal handled on another thread waits for them.
std::atomic<int> threadsHolding{0};
thread_local int holdDepth = 0;
thread_local sigset_t savedMask;

struct sigaction previousActions[NSIG];

void RemoveAndEnd(int signal) {
  while (threadsHolding.load() != 0) sched_yield();
  if (pendingNamed) unlinkat(pendingFolder, pendingName, 0);
  // The action the program had, taken again, ends it with the status the
  // signal gives: 128 + its number in a shell.
  sigaction(signal, &previousActions[signal], nullptr);
  raise(signal);
}

}  // namespace

void InstallInterruptCleanup() {
  struct sigaction action = {};
  action.sa_handler = RemoveAndEnd;
  action.sa_mask = HeldSignals();
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction previous;
    if (!EndsTheProgram(signal) || sigaction(signal, nullptr, &previous) != 0) continue;
    // A signal the caller chose to ignore (nohup) stays ignored.
    if (previous.sa_handler == SIG_IGN || previous.sa_handler == RemoveAndEnd) continue;
    previousActions[signal] = previous;
    sigaction(signal, &action, nullptr);
  }
  std::signal(SIGXFSZ, SIG_IGN);
}

bool InterruptRequested() { return false; }

void EndInterrupted() {
  raise(SIGINT);
  std::_Exit(128 + SIGINT);
}

void RemoveOnInterrupt(std::intptr_t folder, const std::filesystem::path& name) {
  InterruptHold hold;
  pendingNamed = 0;
  // A longer name is no name the system would have given the file.
  const std::string& text = name.native();
  if (text.empty() || text.size() >= sizeof pendingName) return;
  std::memcpy(pendingName, text.c_str(), text.size() + 1);
  pendingFolder = static_cast<int>(folder);
  pendingNamed = 1;
}

InterruptHold::InterruptHold() {
  if (holdDepth++ != 0) return;
  pthread_sigmask(SIG_BLOCK, &HeldSignals(), &savedMask);
  threadsHolding.fetch_add(1);
}

InterruptHold::~InterruptHold() {
  if (--holdDepth != 0) return;
  threadsHolding.fetch_sub(1);
  pthread_sigmask(SIG_SETMASK, &savedMask, nullptr);
}
