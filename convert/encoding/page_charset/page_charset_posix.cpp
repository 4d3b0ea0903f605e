#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstdlib>

#include "locale_charset.h"
#include "page_charset.h"
#include "page_charset_platform.h"
#include "utf8_code_points.h"

std::string SystemLegacyCharset() {
  // The language of the locale's character classes, as setlocale picks the variable.
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return LegacyCharsetOfLanguage(value);
  }
  return LegacyCharsetOfLanguage("");
}

namespace {

// The charset of the user's locale (LC_ALL, LC_CTYPE, LANG), which the
// program's arguments are in. The C locale's (ASCII) says nothing of bytes
// past ASCII: those are taken for UTF-8.
std::string ProgramCodeset() {
  const locale_t locale = newlocale(LC_CTYPE_MASK, "", nullptr);
  if (locale == nullptr) return "UTF-8";
  std::string codeset = nl_langinfo_l(CODESET, locale);
  freelocale(locale);
  return codeset == "ANSI_X3.4-1968" || codeset == "ASCII" ? "UTF-8" : codeset;
}

}  // namespace

std::u32string ProgramTextCodePoints(const std::string& text) {
  const std::string codeset = ProgramCodeset();
  const iconv_t converter = codeset == "UTF-8" ? iconv_t(-1) : iconv_open("UTF-8", codeset.c_str());
  if (converter == iconv_t(-1)) return DecodeUtf8(text);
  std::string utf8;
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  while (inLeft > 0) {
    char out[256];
    char* end = out;
    std::size_t outLeft = sizeof out;
    const bool stuck = iconv(converter, &in, &inLeft, &end, &outLeft) == std::size_t(-1) && errno != E2BIG;
    utf8.append(out, end);
    if (stuck) {
      // A byte the charset has no character for, or one that ends the text too soon.
      char replacement[4];
      utf8.append(replacement, EncodeUtf8(kReplacementCharacter, replacement));
      ++in;
      --inLeft;
    }
  }
  iconv_close(converter);
  return DecodeUtf8(utf8);
}
