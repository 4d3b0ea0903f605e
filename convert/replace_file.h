// Writing a whole page at once, and telling whether two paths name one file.
#pragma once

#include <string>
#include <string_view>

// Writes contents through OpenPageFile: the destination is replaced whole or
// not at all. False, with the system's reason, when it could not be.
bool ReplaceFileContents(const std::string& destination, std::string_view contents, std::string& reason);
bool ReplaceFileContents(const std::string& destination, std::string_view contents);

// Whether both paths name one existing file, however they are spelt or linked.
bool IsSameFile(const std::string& first, const std::string& second);
