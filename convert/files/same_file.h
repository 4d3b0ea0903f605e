// Telling whether a page would replace a given file.
#pragma once

#include <string>

// Whether both paths name one existing file, however they are spelt or linked.
bool IsSameFile(const std::string& first, const std::string& second);
