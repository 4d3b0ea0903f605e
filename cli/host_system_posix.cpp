#include "host_system.h"

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "held_descriptor.h"
#include "system_error_text.h"

extern char** environ;

namespace host_system {

PathStyle PathRules() { return PathStyle::Posix; }

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

bool OpenWithViewer(const std::string& path, std::string& reason) {
  // An absolute path cannot be taken for an option, and the viewer may
  // resolve it from a folder other than ours.
  std::error_code error;
  std::string target = std::filesystem::absolute(path, error).string();
  if (error) target = "./" + path;
  char program[] = "xdg-open";
  char* arguments[] = {program, target.data(), nullptr};
  // Not waited for: the viewer may stay open long after the conversions end.
  pid_t viewer;
  const int failure = posix_spawnp(&viewer, program, nullptr, nullptr, arguments, environ);
  if (failure != 0) reason = ErrnoText(failure);
  return failure == 0;
}

void UseBinaryMode(std::FILE*) {}

bool IsStandardOutput(const std::string& source) {
  struct stat output, input;
  const bool known = source == "-" ? fstat(STDIN_FILENO, &input) == 0 : stat(source.c_str(), &input) == 0;
  return known && fstat(STDOUT_FILENO, &output) == 0 && S_ISREG(output.st_mode) && output.st_dev == input.st_dev &&
         output.st_ino == input.st_ino;
}

bool NamesHeldDescriptor(const std::string& source) { return file_system::HeldDescriptorNamed(source) >= 0; }

bool IsFolder(const std::string& path, std::string& reason) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) {
    reason = LastSystemErrorText();
    return false;
  }
  if (!S_ISDIR(status.st_mode)) reason = "not a folder";
  return S_ISDIR(status.st_mode);
}

bool ProgramArguments(int argc, char** argv, std::vector<std::string>& arguments, std::string&) {
  arguments.assign(argv + 1, argv + argc);
  return true;
}

// The shell has expanded every pattern the user meant.
std::vector<std::string> ExpandWildcards(const std::string& source) { return {source}; }

}  // namespace host_system
