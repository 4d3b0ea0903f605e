#include "interrupt_cleanup.h"

#include <windows.h>

#include <mutex>

namespace {

std::recursive_mutex pendingLock;
std::wstring pendingName;

// Runs on a thread of its own while the program goes on writing; the file
// was opened with FILE_SHARE_DELETE, so it goes when the program ends.
BOOL WINAPI RemoveAndEnd(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
      pendingLock.lock();  // kept: the program ends, and no page is put in place after this
      if (!pendingName.empty()) DeleteFileW(pendingName.c_str());
      return FALSE;  // the next handler, the system's, ends the program
    default:
      return FALSE;
  }
}

}  // namespace

void InstallInterruptCleanup() { SetConsoleCtrlHandler(RemoveAndEnd, TRUE); }

void RemoveOnInterrupt(const std::filesystem::path& path) {
  std::lock_guard<std::recursive_mutex> hold(pendingLock);
  pendingName = path.native();
}

InterruptHold::InterruptHold() { pendingLock.lock(); }

InterruptHold::~InterruptHold() { pendingLock.unlock(); }
