// Titles read in the locale's charset, as the program's arguments are.
#include <locale.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include "page_charset.h"

namespace {

// Sets LC_ALL while it exists.
class Locale {
 public:
  explicit Locale(const char* name) {
    if (const char* saved = getenv("LC_ALL")) saved_ = saved;
    setenv("LC_ALL", name, 1);
  }
  ~Locale() {
    if (saved_.empty()) {
      unsetenv("LC_ALL");
    } else {
      setenv("LC_ALL", saved_.c_str(), 1);
    }
  }
  Locale(const Locale&) = delete;
  Locale& operator=(const Locale&) = delete;

 private:
  std::string saved_;
};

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
