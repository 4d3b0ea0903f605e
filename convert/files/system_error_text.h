// The system's own words for the last failure of one of its calls.
#pragma once

#include <string>

// strerror(errno) on POSIX; on Windows the message of GetLastError(), or of
// errno when only the C runtime failed.
std::string LastSystemErrorText();
std::string ErrnoText(int error);

// Set reason to the system's words and give false, so that a failing step
// returns in one line: for the last failure, or for an error of the
// system's own kind (an errno value on POSIX, a Windows error code there).
bool FailWithLastError(std::string& reason);
bool FailWith(int error, std::string& reason);
