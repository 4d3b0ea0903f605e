#include "interrupt_cleanup.h"

#include <windows.h>

#include <atomic>
#include <mutex>

namespace {

// Long enough for a conversion to reach its next piece, short enough for a
// user waiting on Ctrl+C.
constexpr DWORD kStopGraceMilliseconds = 3000;

std::recursive_mutex pendingLock;
std::wstring pendingName;
std::atomic<bool> interrupted{false};

// With the lock kept: the program ends, and no page is put in place after this.
void RemovePending() {
  pendingLock.lock();
  if (!pendingName.empty()) DeleteFileW(pendingName.c_str());
}

// Runs on a thread of its own while the program goes on; the file was
// opened with FILE_SHARE_DELETE, so it goes when the program ends.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      interrupted = true;
      // The conversion stops at its next piece and the program ends
      // itself; one stuck in a read or a write is ended here.
      Sleep(kStopGraceMilliseconds);
      RemovePending();
      EndInterrupted();
    case CTRL_CLOSE_EVENT:
      RemovePending();
      return FALSE;  // the next handler, the system's, ends the program
    default:
      return FALSE;
  }
}

}  // namespace

void InstallInterruptCleanup() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

bool InterruptRequested() { return interrupted; }

void EndInterrupted() { ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT)); }

void RemoveOnInterrupt(std::intptr_t, const std::filesystem::path& name) {
  std::lock_guard<std::recursive_mutex> hold(pendingLock);
  pendingName = name.native();
}

InterruptHold::InterruptHold() { pendingLock.lock(); }

InterruptHold::~InterruptHold() { pendingLock.unlock(); }
