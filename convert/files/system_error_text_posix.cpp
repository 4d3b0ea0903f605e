/*
 * Turns errno values into strerror's text; FailWithLastError passes errno through FailWith, which
 * always gives false.
 */
#include "system_error_text.h"

#include <cerrno>
#include <cstring>

std::string LastSystemErrorText() { return ErrnoText(errno); }

std::string ErrnoText(int error) { return std::strerror(error); }

bool FailWithLastError(std::string& reason) { return FailWith(errno, reason); }

bool FailWith(int error, std::string& reason) {
  reason = ErrnoText(error);
  return false;
}
