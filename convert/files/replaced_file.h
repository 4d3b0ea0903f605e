// Which file a page written to a destination replaces.
#pragma once

#include <string>

namespace file_system {

// The file a page written to destination replaces: on POSIX every symbolic
// link resolved, a dangling one to the file it names. Empty, with the
// system's reason, when the destination has no name or is not a regular
// file that may be written (a folder, a device, a read-only file).
std::string ReplacedFile(const std::string& destination, std::string& reason);

// The reason given for a destination that is a device, a pipe or a socket.
inline constexpr char kNotARegularFile[] = "Not a regular file";

}  // namespace file_system
