#include "locale_charset.h"

#include <algorithm>
#include <iterator>

namespace {

struct LanguageCharset {
  const char* language;  // ISO 639, with the region where it decides
  const char* charset;
};

// Windows' ANSI code pages by language.
constexpr LanguageCharset kLanguages[] = {
    {"ru", "windows-1251"}, {"uk", "windows-1251"}, {"be", "windows-1251"}, {"bg", "windows-1251"},
    {"sr", "windows-1251"}, {"mk", "windows-1251"}, {"pl", "windows-1250"}, {"cs", "windows-1250"},
    {"sk", "windows-1250"}, {"hu", "windows-1250"}, {"sl", "windows-1250"}, {"hr", "windows-1250"},
    {"ro", "windows-1250"}, {"el", "windows-1253"}, {"tr", "windows-1254"}, {"he", "windows-1255"},
    {"ar", "windows-1256"}, {"fa", "windows-1256"}, {"et", "windows-1257"}, {"lv", "windows-1257"},
    {"lt", "windows-1257"}, {"vi", "windows-1258"}, {"th", "windows-874"},  {"ja", "Shift_JIS"},
    {"zh-tw", "Big5"},      {"zh-hk", "Big5"},      {"zh-mo", "Big5"},      {"zh-hant", "Big5"},
    {"zh", "GBK"},          {"ko", "EUC-KR"},
};

}  // namespace

std::string LegacyCharsetOfLanguage(const std::string& tag) {
  // Lower case, '-' between parts, without the codeset and modifier of a locale name.
  std::string name;
  for (const char c : tag) {
    if (c == '.' || c == '@') break;
    name += c == '_' ? '-' : (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  // The longest entry that is the whole name or its first parts: "zh-tw" before "zh".
  const LanguageCharset* best = nullptr;
  for (const LanguageCharset& entry : kLanguages) {
    const std::string language = entry.language;
    const bool matches = name.compare(0, language.size(), language) == 0 &&
                         (name.size() == language.size() || name[language.size()] == '-');
    if (matches && (!best || language.size() > std::string(best->language).size())) best = &entry;
  }
  return best ? best->charset : "windows-1252";
}
