// Paths and arguments as they may be shown on a terminal.
#pragma once

#include <string>

// The text with what a terminal would obey escaped, so that a file name
// cannot move the cursor or retitle the terminal: the C0 controls and DEL as
// \xHH, the C1 controls U+0080 to U+009F as \u00HH, and the bytes 0x80 to
// 0x9F of no UTF-8 character as \xHH. An empty text is shown as ''.
std::string Printable(const std::string& text);
