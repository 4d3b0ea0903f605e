// Opens a file as the shell opens it with a registered program: reads the open
// command from the default value of KEY under HKEY_CURRENT_USER, puts the file
// in place of "%1" and starts the command line; then waits for the program.
//   open_command KEY FILE
// Prints the command line it started; exits with the program's exit code, or
// 255 when it could not start it.
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: open_command KEY FILE\n");
    return 255;
  }
  char command[4096] = "";
  DWORD size = sizeof command;
  const LSTATUS status = RegGetValueA(HKEY_CURRENT_USER, argv[1], nullptr, RRF_RT_REG_SZ, nullptr, command, &size);
  if (status != ERROR_SUCCESS) {
    std::fprintf(stderr, "open_command: no command under %s (error %ld)\n", argv[1], static_cast<long>(status));
    return 255;
  }
  std::string line = command;
  const std::size_t file = line.find("%1");
  if (file == std::string::npos) {
    std::fprintf(stderr, "open_command: the command %s has no %%1\n", command);
    return 255;
  }
  line.replace(file, 2, argv[2]);
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    std::fprintf(stderr, "open_command: could not start %s (error %lu)\n", line.c_str(), GetLastError());
    return 255;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 255;
  GetExitCodeProcess(process.hProcess, &exitCode);
  return static_cast<int>(exitCode);
}
