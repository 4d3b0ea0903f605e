// What a page takes over from the file it replaces.
#pragma once

#include <sys/stat.h>

#include <string>

namespace file_system {

// Gives the open file descriptor the owner and group of the file at path
// (described by replaced) where the process may give them, its extended
// attributes and no others (an access list the folder's default put on the
// new file goes), and its permissions.
bool TakeOwnerAndMode(const std::string& path, int descriptor, const struct stat& replaced, std::string& reason);

}  // namespace file_system
