// The names the file layer takes apart and makes up.
#pragma once

#include <string>

namespace file_system {

// The path's folder with its trailing separator, any byte of separators;
// empty for a bare name.
std::string FolderPrefixOf(const std::string& path, const char* separators);
// The same with this system's separators: '/' on POSIX; '\\', '/' and the
// drive's ':' on Windows.
std::string FolderPrefix(const std::string& path);

// A short name for a temporary file, recognisable as this program's.
std::string TemporaryName(unsigned attempt);

// A full Windows path in the "\\?\" form, which has no MAX_PATH limit: a
// UNC path \\server\share becomes \\?\UNC\server\share; one in that form
// already, or a device's (\\.\NUL), stays as it is.
std::wstring LongForm(const std::wstring& fullPath);

}  // namespace file_system
