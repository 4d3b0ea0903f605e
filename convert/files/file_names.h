// The names the file layer takes apart and makes up.
#pragma once

#include <string>

namespace file_system {

// The path's folder with its trailing separator; empty for a bare name.
std::string FolderPrefix(const std::string& path);

// A short name for a temporary file, recognisable as this program's.
std::string TemporaryName(unsigned attempt);

}  // namespace file_system
