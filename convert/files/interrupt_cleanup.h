// Removing the page's temporary file when a signal or a console event ends
// the program.
#pragma once

#include <filesystem>

// Catches the interrupts that end a command-line program (SIGINT, SIGTERM,
// SIGHUP and SIGPIPE; Ctrl+C, Ctrl+Break and closing the console): each
// removes the file named by RemoveOnInterrupt, then ends the program as the
// interrupt would have.
void InstallInterruptCleanup();

// The file an interrupt removes; an empty path: none.
void RemoveOnInterrupt(const std::filesystem::path& path);

// While one exists, an interrupt waits: so that a file is never left between
// its creation and RemoveOnInterrupt, nor removed once it is in place.
class InterruptHold {
 public:
  InterruptHold();
  ~InterruptHold();
  InterruptHold(const InterruptHold&) = delete;
  InterruptHold& operator=(const InterruptHold&) = delete;
};
