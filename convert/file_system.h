// The few file operations whose form differs between Windows and POSIX.
#pragma once

#include <cstdio>
#include <string>

namespace file_system {

// The destination's folder with its trailing separator; empty for a bare name.
std::string FolderPrefix(const std::string& path);
// Whether a file may be written at path: not a folder, not read-only, and a
// path the system accepts. A missing file is acceptable.
bool WritableDestination(const std::string& path);
// Creates a file that did not exist, for writing in binary mode; null when the
// name is taken or the folder refuses.
std::FILE* CreateNewFile(const std::string& path);
// Puts from in the place of to in one step, replacing an existing file.
bool MoveOver(const std::string& from, const std::string& to);
bool IsSameFile(const std::string& first, const std::string& second);

}  // namespace file_system
