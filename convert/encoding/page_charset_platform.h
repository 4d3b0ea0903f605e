// What the charset of a page needs from the system it runs on.
#pragma once

#include <string>

// A charset a page can declare: its label, its Windows code page and the
// name iconv knows it by (chosen to map bytes as browsers do).
struct CharsetEntry {
  const char* label;
  unsigned codePage;
  const char* iconvName;
};

const CharsetEntry* FindCharset(const std::string& label);
const CharsetEntry* CharsetOfCodePage(unsigned codePage);
bool IsUtf8(const CharsetEntry& charset);

// The code points of a text in the program's own code page (its arguments'
// and its window's: the locale's charset on POSIX, the ANSI code page on
// Windows); each byte that is no character there becomes U+FFFD.
std::u32string ProgramTextCodePoints(const std::string& text);
// The code points in a legacy charset; those it cannot hold exactly go
// through AppendCharacterReference.
std::string EncodeInCharset(const std::u32string& points, const CharsetEntry& charset);
void AppendCharacterReference(std::string& text, char32_t c);
