// The charsets a page can declare over the bytes of its text, with the
// labels that name them: UTF-8 and every legacy encoding of the WHATWG
// Encoding Standard in which ASCII stays ASCII.
#pragma once

#include <span>
#include <string>

struct CharsetEntry {
  const char* name;    // as pages declare it and browsers report it
  unsigned codePage;   // the Windows code page it is the ANSI code page of, or 0
  const char* labels;  // every label, lower case, one space between
};

// The entry a label names, in any case; nothing for another label.
const CharsetEntry* FindCharset(const std::string& label);
const CharsetEntry* CharsetOfCodePage(unsigned codePage);
bool IsUtf8(const CharsetEntry& charset);
std::span<const CharsetEntry> AllCharsets();
