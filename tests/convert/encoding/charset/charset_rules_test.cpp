#include "charset_rules.h"

#include <gtest/gtest.h>

#include "locale_charset.h"

namespace {

// "Привет, мир" and "Україна": KOI8-R, KOI8-U and windows-1251 bytes.
const std::string kRussianKoi8 = "\xF0\xD2\xC9\xD7\xC5\xD4, \xCD\xC9\xD2";
const std::string kUkraineKoi8U = "\xF5\xCB\xD2\xC1\xA7\xCE\xC1 \xF5\xCB\xD2\xC1\xA7\xCE\xC1";
const std::string kRussian1251 = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0";
// "„Labas“ šiandien, ačiū" in windows-1257, whose quotes are controls in ISO-8859-13.
const std::string kLithuanian1257 = "\x84Labas\x93 \xF0iandien, a\xE8i\xFB";

TEST(Implausibility, CountsWhatAWrongCharsetMakesOfTheBytes) {
  const struct {
    std::string bytes;
    const char* charset;
    std::uint64_t implausibility;
  } cases[] = {
      {"Gr\xF6\xDF" "e, caf\xE9", "windows-1252", 0},
      {"w\xB9tek", "windows-1250", 0},
      {"w\xB9tek", "windows-1252", 1},  // a symbol inside a word: "w¹tek"
      {kLithuanian1257, "windows-1257", 0},
      {kLithuanian1257, "ISO-8859-13", 8},  // two controls
      {kRussianKoi8, "KOI8-R", 0},
      {kRussianKoi8, "windows-1251", 1},  // "рТЙЧЕФ, НЙТ": a capital after a small letter
      {kRussian1251, "windows-1251", 0},
      {"hexad\xE9" "cimal", "windows-1251", 2},  // "hexadйcimal": two scripts in a word
      {kRussian1251, "windows-1252", 5},  // "Ïðèâåò, ìèð": Latin words without a letter of ASCII
      {kUkraineKoi8U, "KOI8-R", 2},  // "Укра╖на": a box piece inside a word
      {"\xE9t\xE9", "windows-874", 2},  // "้t้": Thai tone marks on no Thai letter
      {"\x82\xA0\x82\xA2", "Shift_JIS", 0},  // not a single-byte charset
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.charset) + ": " + c.bytes);
    EXPECT_EQ(Implausibility(c.bytes, c.charset), c.implausibility);
  }
}

TEST(MalformedSequences, FollowsTheLeadAndTrailBytesOfEachCharset) {
  const struct {
    std::string bytes;
    const char* charset;
    std::uint64_t malformed;
  } cases[] = {
      {"\x82\xA0\x82\xA2 \xB1", "Shift_JIS", 0},  // "あい ｱ"
      {kRussian1251, "Shift_JIS", 2},  // two lead bytes with no trail byte after them
      {"\xA4\xA2\xA4\xA4", "EUC-JP", 0},
      {"\xA4\xA2\xA4", "EUC-JP", 1},
      {"\xC4\xE3\x81\x30\x81\x30", "gb18030", 0},
      {"\xFF\xC4", "GBK", 2},
      {"\xA4\x40\xA4\xA4", "Big5", 0},
      {"\xA4\x20", "Big5", 1},
      {"\xB0\xA1\xB0\x41", "EUC-KR", 0},
      {"\xB0\x20", "EUC-KR", 1},
      {"\xE9\xFF", "windows-1252", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.charset) + ": " + c.bytes);
    EXPECT_EQ(MalformedSequences(c.bytes, c.charset), c.malformed);
  }
}

TEST(RuledCharset, ChoosesTheCharsetTheBytesReadRightIn) {
  const std::string japanese(40, '\x82');
  const struct {
    std::string bytes, verdict, locale;
    std::uint64_t utf8Sequences, invalidSequences;
    std::string expected;
  } cases[] = {
      // Damaged UTF-8: as many well-formed sequences as invalid ones, whatever the detector says.
      {"x", "WINDOWS-1252", "windows-1252", 9, 9, "UTF-8"},
      {"x", "UTF-8", "windows-1252", 4, 9, "windows-1252"},
      // A verdict that reads right wins over the locale, for a short text too.
      {"Gr\xF6\xDF" "e", "WINDOWS-1252", "windows-1251", 0, 4, "windows-1252"},
      {"hexad\xE9" "cimal", "", "windows-1251", 0, 1, "windows-1252"},
      {kRussian1251, "", "windows-1251", 0, 9, "windows-1251"},
      {kRussianKoi8, "", "windows-1251", 0, 9, "KOI8-R"},
      // An ISO-8859 verdict over bytes 0x80-0x9F, KOI8-U's letters, a Mac verdict over windows-1251.
      {kLithuanian1257, "ISO-8859-13", "windows-1252", 0, 9, "windows-1257"},
      {kUkraineKoi8U, "KOI8-R", "windows-1252", 0, 9, "KOI8-U"},
      {kRussian1251, "MAC-CYRILLIC", "windows-1252", 0, 9, "windows-1251"},
      // The detector's Latin-6 for Latin-1 ("così è più"), as plausible in either.
      {"cos\xEC \xE8 pi\xF9", "ISO-8859-10", "windows-1252", 0, 3, "windows-1252"},
      // Charsets of more bytes a character: the verdict, or without one the locale's, where the bytes
      // are well formed in it.
      {japanese, "SHIFT_JIS", "windows-1252", 0, 40, "Shift_JIS"},
      {kRussian1251 + " " + kRussian1251, "SHIFT_JIS", "windows-1251", 0, 18, "windows-1251"},
      {"\x82\xA0", "", "Shift_JIS", 0, 1, "Shift_JIS"},
      {kRussian1251 + " " + kRussian1251, "", "Shift_JIS", 0, 18, "windows-1251"},
      {"Gr\xF6\xDF" "e", "WINDOWS-1252", "Shift_JIS", 0, 4, "windows-1252"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.verdict + " / " + c.locale + ": " + c.bytes);
    EXPECT_EQ(RuledCharset({c.bytes, c.verdict, c.locale, c.utf8Sequences, c.invalidSequences}), c.expected);
  }
}

TEST(LegacyCharsetOfLanguage, GivesWindowsCodePageOfTheLanguage) {
  const struct {
    const char* tag;
    const char* charset;
  } cases[] = {
      {"ru", "windows-1251"},        {"uk_UA.UTF-8", "windows-1251"}, {"pl-PL", "windows-1250"},
      {"el_GR.ISO-8859-7", "windows-1253"}, {"tr", "windows-1254"},  {"he-IL", "windows-1255"},
      {"fa_IR", "windows-1256"},     {"lt", "windows-1257"},          {"vi", "windows-1258"},
      {"th_TH", "windows-874"},      {"ja_JP.eucJP", "Shift_JIS"},    {"zh-CN", "GBK"},
      {"zh_TW.UTF-8", "Big5"},       {"zh-HK", "Big5"},               {"zh-Hant-TW", "Big5"},
      {"ko-KR", "EUC-KR"},           {"en-US", "windows-1252"},       {"pt_BR", "windows-1252"},
      {"C", "windows-1252"},         {"", "windows-1252"},            {"rux", "windows-1252"},
      {"RU_ru", "windows-1251"},
  };
  for (const auto& c : cases) EXPECT_EQ(LegacyCharsetOfLanguage(c.tag), c.charset) << c.tag;
}

}  // namespace
