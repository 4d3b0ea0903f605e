// Writing a whole block to a file, a device or a pipe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace file_system {

// Writes all of data to handle (a descriptor on POSIX, a HANDLE on
// Windows), however many calls that takes; false, with the system's
// reason, when one fails.
bool WriteWhole(std::intptr_t handle, const char* data, std::size_t size, std::string& reason);

}  // namespace file_system
