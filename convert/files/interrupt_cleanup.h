// Removing the page's temporary file when a signal or a console event ends
// the program.
#pragma once

#include <cstdint>
#include <filesystem>

// Catches what ends a command-line program. On POSIX: every signal whose
// default action ends it (SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGABRT,
// the faults, the timers, the user and real-time signals), which removes the
// file named by RemoveOnInterrupt and ends the program as the signal would
// have; one the caller ignored (nohup) stays ignored. SIGXFSZ is ignored, so
// that a write past the file-size limit fails as "File too large". On
// Windows: Ctrl+C and Ctrl+Break ask the conversion to stop
// (InterruptRequested) and, should it not have stopped in a few seconds,
// end the program as closing the console does: the file removed first.
void InstallInterruptCleanup();

// Whether Ctrl+C or Ctrl+Break asked the program to stop; never on POSIX,
// where the signal has ended it.
bool InterruptRequested();
// Ends the program with the status of an interrupted console program
// (STATUS_CONTROL_C_EXIT on Windows, SIGINT's on POSIX).
[[noreturn]] void EndInterrupted();

// The file an interrupt removes: name in the folder open as folder (a
// descriptor on POSIX; unused on Windows, where name is the whole path).
// An empty name: none.
void RemoveOnInterrupt(std::intptr_t folder, const std::filesystem::path& name);

// While one exists in a thread, no interrupt is handled: so that a file is
// never left between its creation and RemoveOnInterrupt, nor removed once
// it is in place. Holds nest; each thread holds on its own, and a signal
// handled on another thread waits for every hold to end.
class InterruptHold {
 public:
  InterruptHold();
  ~InterruptHold();
  InterruptHold(const InterruptHold&) = delete;
  InterruptHold& operator=(const InterruptHold&) = delete;
};
