#include "page_charset.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>

#include "charset_table.h"
#include "program_text.h"

namespace {

TEST(DeclaredCharset, FollowsTheEncodingThenTheTitle) {
  const struct {
    TextEncoding encoding;
    std::string title, legacy, declared;
  } cases[] = {
      {TextEncoding::Ascii, "", "", ""},
      {TextEncoding::Ascii, "Release notes <b>&amp;</b>", "windows-1251", ""},
      {TextEncoding::Ascii, "R\xC3\xA9sum\xC3\xA9", "", "UTF-8"},
      {TextEncoding::Utf8, "", "windows-1251", "UTF-8"},
      {TextEncoding::Utf16Le, "", "", "UTF-8"},
      {TextEncoding::Utf16Be, "x", "", "UTF-8"},
      {TextEncoding::Legacy, "", "windows-1251", "windows-1251"},
      {TextEncoding::Legacy, "\xC3\xA9", "SHIFT_jis", "Shift_JIS"},
      // Any label, declared by the charset's name.
      {TextEncoding::Legacy, "", "latin1", "windows-1252"},
      {TextEncoding::Legacy, "", "sjis", "Shift_JIS"},
      {TextEncoding::Legacy, "", "KOI8", "KOI8-R"},
      {TextEncoding::Legacy, "", "", SystemLegacyCharset()},
      {TextEncoding::Legacy, "", "x\"><script>", SystemLegacyCharset()},
      {TextEncoding::Legacy, "", "utf-16", SystemLegacyCharset()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title + " / " + c.legacy);
    EXPECT_EQ(DeclaredCharset(c.encoding, c.title, c.legacy), c.declared);
  }
}

// Each label finds its own charset, in any case, and no label two.
TEST(CharsetKnown, KnowsEveryLabelOfTheTableInAnyCase) {
  std::set<std::string> seen;
  std::size_t labels = 0;
  for (const CharsetEntry& entry : AllCharsets()) {
    std::istringstream words(entry.labels);
    std::string label;
    while (words >> label) {
      std::string upper = label;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_EQ(FindCharset(label), &entry) << label;
      EXPECT_EQ(FindCharset(upper), &entry) << upper;
      EXPECT_TRUE(seen.insert(label).second) << label << " twice";
      ++labels;
    }
    EXPECT_EQ(FindCharset(entry.name), &entry) << entry.name;
  }
  EXPECT_GE(labels, 200u);
  // What pages cannot declare over a text's bytes, and what is no label.
  for (const char* label : {"utf-16", "utf-16le", "UTF-16BE", "unicode", "iso-2022-jp", "replacement",
                            "hz-gb-2312", "iso-2022-kr", "x-user-defined", "", "windows-125", "windows-12520",
                            " latin1", "latin1 ", "latin", "UTF-8\">", "cp1251\t", "koi8-r koi8-u"}) {
    EXPECT_FALSE(CharsetKnown(label)) << "'" << label << "'";
  }
}

// The Windows ANSI code pages, and no charset for one that is none.
TEST(CharsetOfCodePage, NamesTheAnsiCodePages) {
  const struct {
    unsigned codePage;
    const char* name;
  } cases[] = {{1250, "windows-1250"}, {1258, "windows-1258"}, {874, "windows-874"}, {932, "Shift_JIS"},
               {936, "GBK"},           {949, "EUC-KR"},       {950, "Big5"},       {65001, "UTF-8"}};
  for (const auto& c : cases) {
    const CharsetEntry* charset = CharsetOfCodePage(c.codePage);
    ASSERT_NE(charset, nullptr) << c.codePage;
    EXPECT_STREQ(charset->name, c.name);
  }
  for (const unsigned codePage : {0u, 437u, 866u, 20866u}) EXPECT_EQ(CharsetOfCodePage(codePage), nullptr) << codePage;
}

TEST(SystemLegacyCharset, IsALabelPagesCanDeclare) {
  EXPECT_TRUE(CharsetKnown(SystemLegacyCharset()));
  EXPECT_NE(SystemLegacyCharset(), "UTF-8");
}

TEST(TitleInCharset, WritesWhatIsBeyondAsciiAsReferencesInLegacyCharsets) {
  // Written here in UTF-8, the titles are typed in the program's code page;
  // one that this code page cannot hold is not tried.
  const struct {
    std::string title, charset, written;
  } cases[] = {
      {"R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC", "windows-1252", "R&#233;sum&#233; &#8364;"},
      {"R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC", "windows-1251", "R&#233;sum&#233; &#8364;"},
      {"R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC", "UTF-8", "R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC"},
      {"\xD0\x9F\xD1\x80\xD0\xB8", "windows-1251", "&#1055;&#1088;&#1080;"},
      {"\xD0\x9F\xD1\x80\xD0\xB8", "koi8-r", "&#1055;&#1088;&#1080;"},
      {"\xE4\xB8\xAD?", "GBK", "&#20013;?"},
      // Converters differ here: yen and overline are not backslash and tilde.
      {"\xC2\xA5 \xE2\x80\xBE \\ ~", "Shift_JIS", "&#165; &#8254; \\ ~"},
      {"\xF0\x9F\x98\x80", "EUC-KR", "&#128512;"},
      // Markup and entities stay as typed, in every charset.
      {"<b>Caf\xC3\xA9</b> &amp; \xD0\x96", "UTF-8", "<b>Caf\xC3\xA9</b> &amp; \xD0\x96"},
      {"<b>Caf\xC3\xA9</b> &amp;", "windows-1250", "<b>Caf&#233;</b> &amp;"},
      {"plain <i>ASCII</i>", "Big5", "plain <i>ASCII</i>"},
      {"\xD0\x96", "klingon", "\xD0\x96"},
  };
  int tried = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title + " in " + c.charset);
    const std::optional<std::string> typed = ProgramTextOf(c.title);
    if (!typed) continue;
    EXPECT_EQ(TitleInCharset(*typed, c.charset), c.written);
    ++tried;
  }
  EXPECT_GE(tried, 4);
}

}  // namespace
