#include "run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <thread>

namespace {

std::string ReadBack(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
  std::fclose(file);
  return text;
}

// Standard input for the child, or -1 to keep the test's own; a pipe is fed
// by a thread so that any amount fits.
int InputFor(const ProgramStreams& streams, std::thread& feeder) {
  if (streams.inputKind == ProgramStreams::Input::File) {
    std::FILE* file = std::tmpfile();
    std::fwrite(streams.input.data(), 1, streams.input.size(), file);
    std::fflush(file);
    const int descriptor = dup(fileno(file));
    std::fclose(file);
    lseek(descriptor, 0, SEEK_SET);
    return descriptor;
  }
  if (streams.inputKind == ProgramStreams::Input::Path) return open(streams.input.c_str(), O_RDONLY | O_CLOEXEC);
  int ends[2];
  if (streams.inputKind == ProgramStreams::Input::Inherited || pipe2(ends, O_CLOEXEC) != 0) return -1;
  feeder = std::thread([writing = ends[1], input = streams.input] {
    for (std::size_t done = 0; done < input.size();) {
      const ssize_t n = write(writing, input.data() + done, input.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(writing);
  });
  return ends[0];
}

// Standard output for the child and whether it is to be read back.
int OutputFor(const ProgramStreams& streams, std::FILE* collected) {
  if (streams.outputPath.empty()) return fileno(collected);
  if (streams.outputPath == kClosedPipe) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return -1;
    close(ends[0]);
    return ends[1];
  }
  return open(streams.outputPath.c_str(), O_WRONLY | O_CLOEXEC | (streams.appendOutput ? O_APPEND : 0));
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder, const ProgramStreams& streams) {
  // A closed pipe must end the child, not this test; programs the test starts
  // by other means keep the signal's default action.
  const auto previousAction = std::signal(SIGPIPE, SIG_IGN);
  ProgramResult result;
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::thread feeder;
  const int input = InputFor(streams, feeder);
  const int output = out ? OutputFor(streams, out) : -1;

  const pid_t child = out && err && output >= 0 ? fork() : -1;
  if (child == 0) {
    // The child starts with the signal's default action, as from a shell.
    std::signal(SIGPIPE, SIG_DFL);
    if (streams.prepare) streams.prepare();
    if (chdir(folder.c_str()) == 0 && (input < 0 || dup2(input, STDIN_FILENO) >= 0) &&
        dup2(output, STDOUT_FILENO) >= 0 && dup2(fileno(err), STDERR_FILENO) >= 0)
      execv(program.c_str(), argv.data());
    _exit(127);
  }
  if (input >= 0) close(input);
  if (output >= 0 && output != fileno(out)) close(output);
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child) {
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  }
  if (feeder.joinable()) feeder.join();
  std::signal(SIGPIPE, previousAction);
  if (out) result.out = ReadBack(out);
  if (err) result.err = ReadBack(err);
  return result;
}
