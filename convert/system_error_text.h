// The system's own words for the last failure of one of its calls.
#pragma once

#include <string>

// strerror(errno) on POSIX; on Windows the message of GetLastError(), or of
// errno when only the C runtime failed.
std::string LastSystemErrorText();
std::string ErrnoText(int error);
