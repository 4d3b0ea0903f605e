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

// Whether the program's own texts (arguments, window text) are UTF-8.
bool ProgramTextIsUtf8();
// The code points of a text in the program's own code page.
std::u32string ProgramTextCodePoints(const std::string& text);
// The code points in a legacy charset; those it cannot hold exactly go
// through AppendCharacterReference.
std::string EncodeInCharset(const std::u32string& points, const CharsetEntry& charset);
void AppendCharacterReference(std::string& text, char32_t c);
