/*
 * Finds the user's legacy charset and converts titles through the Windows code page functions.
 * Code points stand between the two conversions: one function makes them from the program's code
 * page, the other writes them in the page's charset.
 */
#include <windows.h>

#include <cstdlib>

#include "page_charset.h"
#include "page_charset_platform.h"

std::string SystemLegacyCharset() {
  // The locale's own ANSI code page: under a UTF-8 manifest GetACP() gives 65001.
  char digits[8] = {};
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, digits, sizeof digits);
  const CharsetEntry* charset = CharsetOfCodePage(static_cast<unsigned>(std::atoi(digits)));
  // A code page the table lacks gives a null entry and ends as windows-1252, as does UTF-8.
  return charset && !IsUtf8(*charset) ? charset->label : "windows-1252";
}

std::u32string ProgramTextCodePoints(const std::string& text) {
  std::u32string points;
  const int units = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (units <= 0) return points;
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), units);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const char32_t unit = wide[i];
    const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
                      wide[i + 1] <= 0xDFFF;
    if (pair) {
      points += 0x10000 + ((unit - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
      ++i;
    } else {
      points += unit;
    }
  }
  return points;
}

// Not for UTF-8: with that code page WideCharToMultiByte fails when given a pointer for
// usedDefault, and every character beyond ASCII would become a reference. TitleInCharset handles
// UTF-8 before it gets here.
std::string EncodeInCharset(const std::u32string& points, const CharsetEntry& charset) {
  std::string text;
  for (const char32_t c : points) {
    if (c < 0x80) {
      text += static_cast<char>(c);
      continue;
    }
    wchar_t units[2];
    int count = 1;
    if (c >= 0x10000) {
      // Splits a character beyond U+FFFF into surrogates: 0x1F600 less 0x10000 is 0xF600, giving
      // D83D and DE00.
      units[0] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
      units[1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      count = 2;
    } else {
      units[0] = static_cast<wchar_t>(c);
    }
    char encoded[16];
    BOOL usedDefault = FALSE;
    // No best fit: a character the code page lacks must not turn into a look-alike.
    const int size = WideCharToMultiByte(charset.codePage, WC_NO_BEST_FIT_CHARS, units, count, encoded, sizeof encoded,
                                         nullptr, &usedDefault);
    // A missing character does not make the call fail: it writes the code page's default character
    // and sets the flag. Converting one character at a time ties the flag to that character, so
    // only it becomes a reference.
    if (size > 0 && !usedDefault) {
      text.append(encoded, static_cast<std::size_t>(size));
    } else {
      AppendCharacterReference(text, c);
    }
  }
  return text;
}
