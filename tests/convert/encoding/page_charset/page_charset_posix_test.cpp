// Titles read in the locale's charset, as the program's arguments are.
#include <locale.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include "page_charset.h"

namespace {

// Sets a locale variable (LC_ALL unless named) while it exists; nullptr unsets it.
class Locale {
 public:
  explicit Locale(const char* name, const char* variable = "LC_ALL") : variable_(variable) {
    if (const char* saved = getenv(variable)) saved_ = saved;
    if (name) {
      setenv(variable, name, 1);
    } else {
      unsetenv(variable);
    }
  }
  ~Locale() {
    if (saved_.empty()) {
      unsetenv(variable_);
    } else {
      setenv(variable_, saved_.c_str(), 1);
    }
  }
  Locale(const Locale&) = delete;
  Locale& operator=(const Locale&) = delete;

 private:
  const char* variable_;
  std::string saved_;
};

// The code page Windows has for the locale's language, from the variable setlocale would take.
TEST(SystemLegacyCharset, FollowsTheLanguageOfTheLocale) {
  const struct {
    const char *all, *ctype, *lang, *charset;
  } cases[] = {
      {"ru_RU.UTF-8", "pl_PL.UTF-8", "el_GR.UTF-8", "windows-1251"},
      {"", "pl_PL.UTF-8", "el_GR.UTF-8", "windows-1250"},
      {nullptr, nullptr, "el_GR.UTF-8", "windows-1253"},
      {nullptr, nullptr, "zh_TW.UTF-8", "Big5"},
      {"C.UTF-8", nullptr, "ru_RU.UTF-8", "windows-1252"},
      {nullptr, nullptr, nullptr, "windows-1252"},
  };
  for (const auto& c : cases) {
    const Locale all(c.all), ctype(c.ctype, "LC_CTYPE"), lang(c.lang, "LANG");
    EXPECT_EQ(SystemLegacyCharset(), c.charset) << (c.all ? c.all : "-") << " " << (c.ctype ? c.ctype : "-");
  }
}

// A byte that is no character of the locale's charset becomes U+FFFD; the C
// locale, which says nothing of bytes past ASCII, is taken for UTF-8.
TEST(TitleInCharset, ReadsTheTitleInTheLocalesCharset) {
  const char kRussian[] = "ru_RU.CP1251";
  const locale_t russian = newlocale(LC_CTYPE_MASK, kRussian, nullptr);
  ASSERT_NE(russian, nullptr) << "the locale " << kRussian << " is missing; scripts/setup.sh makes it";
  freelocale(russian);
  const struct {
    const char* locale;
    std::string title, charset, written;
  } cases[] = {
      {kRussian, "\xcf\xf0\xe8", "UTF-8", "\xd0\x9f\xd1\x80\xd0\xb8"},
      {kRussian, "\xcf\xf0\xe8", "windows-1251", "&#1055;&#1088;&#1080;"},
      {kRussian, "a\x98z", "windows-1251", "a&#65533;z"},
      {kRussian, "a\x98z", "UTF-8", "a\xef\xbf\xbdz"},
      {"C.UTF-8", "caf\xe9", "UTF-8", "caf\xef\xbf\xbd"},
      {"C.UTF-8", "caf\xe9", "windows-1252", "caf&#65533;"},
      {"C.UTF-8", "\xe4\xb8", "GBK", "&#65533;"},
      {"C", "caf\xc3\xa9", "UTF-8", "caf\xc3\xa9"},
  };
  for (const auto& c : cases) {
    const Locale locale(c.locale);
    EXPECT_EQ(TitleInCharset(c.title, c.charset), c.written) << c.locale << ": " << testing::PrintToString(c.title);
  }
}

}  // namespace
