#include "cli/host_system.h"

#include <spawn.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

extern char** environ;

namespace host_system {

PathStyle PathRules() { return PathStyle::Posix; }

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

bool OpenWithViewer(const std::string& path) {
  // An absolute path cannot be taken for an option, and the viewer may
  // resolve it from a folder other than ours.
  std::error_code error;
  std::string target = std::filesystem::absolute(path, error).string();
  if (error) target = "./" + path;
  char program[] = "xdg-open";
  char* arguments[] = {program, target.data(), nullptr};
  // Not waited for: the viewer may stay open long after the conversions end.
  pid_t viewer;
  return posix_spawnp(&viewer, program, nullptr, nullptr, arguments, environ) == 0;
}

}  // namespace host_system
