/*
 * Settles which charset a page declares and brings its title into that charset. Both rest on one
 * constant table, searched by label or by code page, and the entries handed out point into it, so
 * they stay valid and nobody frees them. A title beyond ASCII goes from the program's code page to
 * code points and from there to the page's charset.
 */
#include "page_charset.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "page_charset_platform.h"
#include "text_encoding_utf8.h"

namespace {

constexpr CharsetEntry kCharsets[] = {
    {"UTF-8", 65001, "UTF-8"},
    {"windows-1250", 1250, "CP1250"},
    {"windows-1251", 1251, "CP1251"},
    {"windows-1252", 1252, "CP1252"},
    {"windows-1253", 1253, "CP1253"},
    {"windows-1254", 1254, "CP1254"},
    {"windows-1255", 1255, "CP1255"},
    {"windows-1256", 1256, "CP1256"},
    {"windows-1257", 1257, "CP1257"},
    {"windows-1258", 1258, "CP1258"},
    {"windows-874", 874, "CP874"},
    // The Windows forms of these: browsers read 0x5C as a backslash and know
    // the vendors' extensions.
    {"Shift_JIS", 932, "CP932"},
    {"GBK", 936, "CP936"},
    {"EUC-KR", 949, "CP949"},
    {"Big5", 950, "CP950"},
};

// The four-iterator form of equal compares lengths too, so "windows-125" does not match
// "windows-1252". The unsigned char parameters matter: tolower is undefined for the negative
// values a plain char can hold.
bool SameLabel(const std::string& a, const char* b) {
  const std::string_view other(b);
  return std::equal(a.begin(), a.end(), other.begin(), other.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

bool HasHighByte(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string Utf8Of(const std::u32string& points) {
  std::string text;
  char bytes[4];
  for (const char32_t c : points) text.append(bytes, EncodeUtf8(c, bytes));
  return text;
}

}  // namespace

const CharsetEntry* FindCharset(const std::string& label) {
  const auto* found = std::find_if(std::begin(kCharsets), std::end(kCharsets),
                                   [&](const CharsetEntry& e) { return SameLabel(label, e.label); });
  return found == std::end(kCharsets) ? nullptr : found;
}

const CharsetEntry* CharsetOfCodePage(unsigned codePage) {
  const auto* found = std::find_if(std::begin(kCharsets), std::end(kCharsets),
                                   [&](const CharsetEntry& e) { return e.codePage == codePage; });
  return found == std::end(kCharsets) ? nullptr : found;
}

bool IsUtf8(const CharsetEntry& charset) { return charset.codePage == 65001; }

// The number is decimal: U+0416 is appended as "&#1046;", plain ASCII that any charset of the
// table can carry.
void AppendCharacterReference(std::string& text, char32_t c) {
  text += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
}

std::string DeclaredCharset(TextEncoding encoding, const std::string& title, const std::string& legacyCharset) {
  switch (encoding) {
    case TextEncoding::Ascii:
      // An ASCII text needs no declaration of its own; a title with a byte of 0x80 or more does,
      // and UTF-8 leaves the ASCII text's bytes as they are.
      return HasHighByte(title) ? "UTF-8" : "";
    case TextEncoding::Utf8:
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
      return "UTF-8";
    case TextEncoding::Legacy:
      break;
  }
  // An empty or unknown name finds no entry, which leaves the choice to the system's charset. A
  // known one comes out in the table's spelling, not the caller's.
  const CharsetEntry* charset = FindCharset(legacyCharset);
  return charset ? charset->label : SystemLegacyCharset();
}

bool CharsetKnown(const std::string& charset) { return FindCharset(charset) != nullptr; }

std::string TitleInCharset(const std::string& title, const std::string& charset) {
  const CharsetEntry* entry = FindCharset(charset);
  if (!entry || !HasHighByte(title)) return title;
  // A title already in UTF-8 is returned byte for byte, without a check that it is well formed.
  if (IsUtf8(*entry)) return ProgramTextIsUtf8() ? title : Utf8Of(ProgramTextCodePoints(title));
  return EncodeInCharset(ProgramTextCodePoints(title), *entry);
}
