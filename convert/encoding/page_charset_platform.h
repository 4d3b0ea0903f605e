// What the charset of a page needs from the system it runs on.
#pragma once

#include <string>

// Whether the program's own texts (arguments, window text) are UTF-8.
bool ProgramTextIsUtf8();
// The code points of a text in the program's own code page.
std::u32string ProgramTextCodePoints(const std::string& text);
