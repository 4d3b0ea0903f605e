// For the tests: runs a program in a console of its own and presses Ctrl+C
// there once the program writes a page, as a user would; ends with the
// program's exit status.   console_interrupter PROGRAM ARGUMENT...
// Its own failures: 2 no console, 3 the program did not start, 4 it wrote
// no temporary file, 5 the event could not be sent, 6 it did not end.
#include <windows.h>

#include <filesystem>
#include <string>

namespace {

// Swallows the Ctrl+C this process sends to its own console too.
BOOL WINAPI Ignore(DWORD) { return TRUE; }

bool WritesAPage() {
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (entry.path().filename().string().starts_with("tessary-")) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // The console Wine gives a program started from a terminal or a pipe
  // sends no events; a new one does.
  FreeConsole();
  if (argc < 2 || !AllocConsole() || !SetConsoleCtrlHandler(Ignore, TRUE)) return 2;
  std::string commandLine;
  for (int k = 1; k < argc; ++k) commandLine += std::string(k > 1 ? " " : "") + "\"" + argv[k] + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return 3;
  const DWORD giveUp = GetTickCount() + 20000;
  while (!WritesAPage()) {
    if (GetTickCount() > giveUp || WaitForSingleObject(process.hProcess, 1) != WAIT_TIMEOUT) return 4;
  }
  // Sent to every process of the console: Wine sends none to one process group.
  if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) return 5;
  if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    return 6;
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  return static_cast<int>(code);
}
