// Paths and arguments as they may be shown on a terminal.
#pragma once

#include <string>

// The text with its control bytes (below 0x20, and 0x7F) written as \xHH, so
// that a file name cannot move the cursor or retitle the terminal; an empty
// text is shown as ''.
std::string Printable(const std::string& text);
