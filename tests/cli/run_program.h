// Runs a program to its end and collects what it printed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ProgramResult {
  int exitCode = -1;  // -1 when the program could not be run or did not exit
  int signal = 0;     // the signal that ended it, 0 when none did (POSIX)
  std::string out;
  std::string err;
};

// Where the program's standard streams lead; by default standard input is
// the test's own and the outputs are collected from files.
struct ProgramStreams {
  enum class Input { Inherited, Pipe, File, Path };
  Input inputKind = Input::Inherited;
  std::string input;  // what a pipe or file gives the program, or the path opened
  // Standard output: "" collects it; a path sends it there; kClosedPipe is a
  // pipe whose reading end is already closed.
  std::string outputPath;
  bool appendOutput = false;  // the path opened for appending, as ">>" does
  // POSIX: runs in the child just before the program starts, to set limits,
  // the environment or another user.
  std::function<void()> prepare;
};

inline constexpr char kClosedPipe[] = "<closed pipe>";

// Runs program with the arguments, exactly as given, in the folder; on
// Windows the texts are UTF-8.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder, const ProgramStreams& streams = {});
