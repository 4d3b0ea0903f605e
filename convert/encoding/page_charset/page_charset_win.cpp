/*
 * Asks Windows for the user's legacy charset and decodes the program's own text, by way of UTF-16,
 * to code points.
 */
#include <windows.h>

#include <cstdlib>

#include "charset_table.h"
#include "page_charset.h"
#include "page_charset_platform.h"

std::string SystemLegacyCharset() {
  // The locale's own ANSI code page: under a UTF-8 manifest GetACP() gives 65001.
  char digits[8] = {};
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, digits, sizeof digits);
  const CharsetEntry* charset = CharsetOfCodePage(static_cast<unsigned>(std::atoi(digits)));
  // UTF-8 is ruled out because the result is declared for text already found not to be UTF-8.
  return charset && !IsUtf8(*charset) ? charset->name : "windows-1252";
}

std::u32string ProgramTextCodePoints(const std::string& text) {
  std::u32string points;
  // Without a buffer the call only counts the UTF-16 units; an empty text gives 0 and returns
  // here.
  const int units = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (units <= 0) return points;
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), units);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const char32_t unit = wide[i];
    const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
                      wide[i + 1] <= 0xDFFF;
    if (pair) {
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      points += 0x10000 + ((unit - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
      ++i;
    } else {
      points += unit;
    }
  }
  return points;
}
