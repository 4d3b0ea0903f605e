// Writing a page so that the destination is replaced whole or not at all.
#pragma once

#include <string>
#include <string_view>

// Writes contents to a new file in the destination's folder and moves it over
// the destination in one step. On failure nothing is left behind and an
// existing destination keeps its bytes. A destination that is a folder, is
// read-only, or has no name is refused.
bool ReplaceFileContents(const std::string& destination, std::string_view contents);

// Whether both paths name one existing file, however they are spelt.
bool IsSameFile(const std::string& first, const std::string& second);
