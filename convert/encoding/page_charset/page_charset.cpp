/*
 * Picks the charset name a page declares and writes the title to suit it. Names are looked up in
 * the charset table, and the system's charset stands in where a legacy text's label finds no
 * entry. A title beyond ASCII is first decoded to code points, then written as UTF-8 or as ASCII
 * with references.
 */
#include "page_charset.h"

#include <algorithm>

#include "charset_table.h"
#include "page_charset_platform.h"
#include "utf8_code_points.h"

namespace {

bool HasHighByte(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string Utf8Of(const std::u32string& points) {
  std::string text;
  char bytes[4];
  for (const char32_t c : points) text.append(bytes, EncodeUtf8(c, bytes));
  return text;
}

// The result is pure ASCII, so no encoder for the legacy charset is needed: U+0416 becomes
// "&#1046;". An "&" already in the title is not escaped.
std::string AsciiWithReferences(const std::u32string& points) {
  std::string text;
  for (const char32_t c : points) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else {
      text += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
    }
  }
  return text;
}

}  // namespace

std::string DeclaredCharset(TextEncoding encoding, const std::string& title, const std::string& legacyCharset) {
  switch (encoding) {
    case TextEncoding::Ascii:
      return HasHighByte(title) ? "UTF-8" : "";
    case TextEncoding::Utf8:
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
      return "UTF-8";
    case TextEncoding::Legacy:
      break;
  }
  const CharsetEntry* charset = FindCharset(legacyCharset);
  return charset ? charset->name : SystemLegacyCharset();
}

bool CharsetKnown(const std::string& label) { return FindCharset(label) != nullptr; }

std::string KnownCharsetNames() {
  std::string names;
  for (const CharsetEntry& entry : AllCharsets()) names += (names.empty() ? "" : ", ") + std::string(entry.name);
  return names;
}

std::string TitleInCharset(const std::string& title, const std::string& charset) {
  const CharsetEntry* entry = FindCharset(charset);
  if (!entry || !HasHighByte(title)) return title;
  if (!IsUtf8(*entry)) return AsciiWithReferences(ProgramTextCodePoints(title));
  // Decoded and encoded again even where the program's code page is UTF-8, so bytes that are no
  // character come out as U+FFFD.
  return Utf8Of(ProgramTextCodePoints(title));
}
