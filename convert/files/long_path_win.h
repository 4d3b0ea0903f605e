// Paths as Windows' wide calls take them, at any length.
#pragma once

#include <string>

namespace file_system {

// A name in the code page of the ANSI file calls, as UTF-16.
std::wstring Wide(const std::string& text);

// The path absolute and in the "\\?\" form, which has no MAX_PATH limit;
// devices ("\\.\NUL") stay as they are.
std::wstring LongPath(const std::string& path);

}  // namespace file_system
