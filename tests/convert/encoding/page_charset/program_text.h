// Test texts in the program's own code page, the one titles are typed in.
#pragma once

#include <optional>
#include <string>

// A UTF-8 text in the program's code page; nothing when it cannot hold it.
std::optional<std::string> ProgramTextOf(const std::string& utf8);
