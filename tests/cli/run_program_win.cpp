/*
 * Starts a program with redirected standard streams, waits for it to end and returns its exit code
 * and output. The streams are prepared first as inheritable handles, and the arguments are quoted
 * into one string, because Windows gives a child a single command line. Output goes to temporary
 * files, read back once the child has ended. Piped input comes from a separate thread, joined only
 * after this process has closed its reading end.
 */
#include "run_program.h"

#include <windows.h>

#include <thread>

namespace {

// Quotes an argument so that the C runtime's parser gives it back unchanged:
// backslashes count only before a double quote.
std::string Quoted(const std::string& argument) {
  // An empty argument needs quotes, or it would vanish from the command line. A path such as
  // C:\a\b passes unquoted.
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) return argument;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // For a\"b the one pending backslash becomes three: the parser turns the first two into one
    // and takes the third as escaping the quote. Before other characters the run is copied
    // unchanged.
    quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    quoted += c;
    backslashes = 0;
  }
  quoted.append(backslashes * 2, '\\');
  return quoted + "\"";
}

std::wstring Wide(const std::string& text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

// A temporary file the child can inherit, gone when its last handle closes.
HANDLE CaptureFile() {
  char folder[MAX_PATH + 1];
  char name[MAX_PATH + 1];
  if (GetTempPathA(sizeof folder, folder) == 0 || GetTempFileNameA(folder, "cli", 0, name) == 0)
    return INVALID_HANDLE_VALUE;
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

std::string ReadBack(HANDLE file) {
  std::string text;
  if (file == INVALID_HANDLE_VALUE) return text;
  // The child's inherited handle shares this file position, which stands after the output until it
  // is rewound.
  SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  char buffer[4096];
  DWORD got;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  CloseHandle(file);
  return text;
}

// Standard input for the child: the test's own, a file, or a pipe fed by a
// thread so that any amount fits.
HANDLE InputFor(const ProgramStreams& streams, std::thread& feeder) {
  if (streams.inputKind == ProgramStreams::Input::Inherited) return GetStdHandle(STD_INPUT_HANDLE);
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  if (streams.inputKind == ProgramStreams::Input::Path)
    return CreateFileA(streams.input.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                       OPEN_EXISTING, 0, nullptr);
  DWORD written;
  if (streams.inputKind == ProgramStreams::Input::File) {
    const HANDLE file = CaptureFile();
    WriteFile(file, streams.input.data(), static_cast<DWORD>(streams.input.size()), &written, nullptr);
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    return file;
  }
  HANDLE reading, writing;
  if (!CreatePipe(&reading, &writing, &inherited, 0)) return INVALID_HANDLE_VALUE;
  // If the child inherited the writing end, it would hold a writer to its own input and wait for
  // more instead of seeing the end.
  SetHandleInformation(writing, HANDLE_FLAG_INHERIT, 0);
  // The thread owns the writing end and a copy of the text; closing the handle tells the child
  // that input has ended.
  feeder = std::thread([writing, input = streams.input] {
    DWORD done;
    WriteFile(writing, input.data(), static_cast<DWORD>(input.size()), &done, nullptr);
    CloseHandle(writing);
  });
  return reading;
}

// Standard output for the child: the capture file, a named file, or a pipe
// nobody reads.
HANDLE OutputFor(const ProgramStreams& streams, HANDLE collected) {
  if (streams.outputPath.empty()) return collected;
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  if (streams.outputPath == kClosedPipe) {
    HANDLE reading, writing;
    if (!CreatePipe(&reading, &writing, &inherited, 0)) return INVALID_HANDLE_VALUE;
    CloseHandle(reading);
    return writing;
  }
  const HANDLE output = CreateFileA(streams.outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherited, OPEN_EXISTING, 0, nullptr);
  if (streams.appendOutput) SetFilePointer(output, 0, nullptr, FILE_END);
  return output;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder, const ProgramStreams& streams) {
  ProgramResult result;
  const HANDLE out = CaptureFile();
  const HANDLE err = CaptureFile();
  std::thread feeder;
  const HANDLE input = InputFor(streams, feeder);
  const HANDLE output = OutputFor(streams, out);
  std::string commandLine = Quoted(program);
  for (const std::string& argument : arguments) commandLine.append(" ").append(Quoted(argument));

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  // The test's texts are UTF-8: the wide call passes names in any language.
  std::wstring wideCommandLine = Wide(commandLine);
  // Handle inheritance must be on for the streams to reach the child. CreateProcessW may modify
  // the command line, hence the writable buffer. If nothing starts, exitCode stays -1.
  if (out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE && output != INVALID_HANDLE_VALUE &&
      CreateProcessW(Wide(program).c_str(), wideCommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                     Wide(folder).c_str(), &startup, &process)) {
    // Waiting before reading cannot stall on collected output, since a file does not fill up as an
    // unread pipe does.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code;
    if (GetExitCodeProcess(process.hProcess, &code)) result.exitCode = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  // This must come before the join: if the child ended without reading everything, the feeder's
  // write fails only once the last reading handle is closed. The inherited input belongs to the
  // test and stays open.
  if (streams.inputKind != ProgramStreams::Input::Inherited) CloseHandle(input);
  if (feeder.joinable()) feeder.join();
  // When output is collected, both names hold one handle, which ReadBack closes.
  if (output != out) CloseHandle(output);
  result.out = ReadBack(out);
  result.err = ReadBack(err);
  return result;
}
