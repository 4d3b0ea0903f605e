/*
 * Words error numbers through strerror; errno must be read before another call overwrites it.
 */
#include "convert/system_error_text.h"

#include <cerrno>
#include <cstring>

std::string LastSystemErrorText() { return ErrnoText(errno); }

std::string ErrnoText(int error) { return std::strerror(error); }
