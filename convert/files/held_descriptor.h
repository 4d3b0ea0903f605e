// Names by which a POSIX process reaches a descriptor it holds.
#pragma once

#include <string>

namespace file_system {

// The descriptor that /dev/stdin, /dev/fd/N or /proc/self/fd/N names, when
// this process holds it open; -1 for any other path. Such a source is read
// from where the descriptor stands, as standard input is.
int HeldDescriptorNamed(const std::string& path);

}  // namespace file_system
