// What the charset of a page needs from the system it runs on.
#pragma once

#include <string>

// The code points of a text in the program's own code page (its arguments'
// and its window's: the locale's charset on POSIX, the ANSI code page on
// Windows); each byte that is no character there becomes U+FFFD.
std::u32string ProgramTextCodePoints(const std::string& text);
