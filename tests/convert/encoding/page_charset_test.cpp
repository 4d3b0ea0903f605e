#include "page_charset.h"

#include <gtest/gtest.h>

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
      {TextEncoding::Legacy, "", "", SystemLegacyCharset()},
      {TextEncoding::Legacy, "", "x\"><script>", SystemLegacyCharset()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title + " / " + c.legacy);
    EXPECT_EQ(DeclaredCharset(c.encoding, c.title, c.legacy), c.declared);
  }
}

TEST(CharsetKnown, KnowsTheLabelsOfTheLegacyCodePagesInAnyCase) {
  for (const char* label : {"UTF-8", "utf-8", "windows-1250", "WINDOWS-1252", "windows-1258", "windows-874",
                            "Shift_JIS", "GBK", "EUC-KR", "big5"}) {
    EXPECT_TRUE(CharsetKnown(label)) << label;
  }
  for (const char* label : {"", "windows-125", "windows-12520", "latin1", "UTF-8\">", "cp1252"}) {
    EXPECT_FALSE(CharsetKnown(label)) << label;
  }
}

TEST(SystemLegacyCharset, IsALabelPagesCanDeclare) {
  EXPECT_TRUE(CharsetKnown(SystemLegacyCharset()));
  EXPECT_NE(SystemLegacyCharset(), "UTF-8");
}

TEST(TitleInCharset, KeepsWhatTheCharsetHoldsAndReferencesTheRest) {
  // Written here in UTF-8, the titles are typed in the program's code page;
  // one that this code page cannot hold is not tried.
  // WebAssembly's C library converts to windows-1250 to windows-1258 alone:
  // what it cannot convert becomes references too, which read the same.
  const struct {
    std::string title, charset, written, writtenWithoutConverter = "";
  } cases[] = {
      {"R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC", "windows-1252", "R\xE9sum\xE9 \x80"},
      {"R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC", "windows-1251", "R&#233;sum&#233; \x88"},
      {"R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC", "UTF-8", "R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC"},
      {"\xD0\x9F\xD1\x80\xD0\xB8", "windows-1252", "&#1055;&#1088;&#1080;"},
      {"\xD0\x9F\xD1\x80\xD0\xB8", "windows-1251", "\xCF\xF0\xE8"},
      // No best fit: a with macron is not turned into a, nor a Chinese
      // character into "?".
      {"\xC4\x81", "windows-1252", "&#257;"},
      {"\xE4\xB8\xAD?", "windows-1251", "&#20013;?"},
      {"\xE4\xB8\xAD\xE6\x96\x87", "GBK", "\xD6\xD0\xCE\xC4", "&#20013;&#25991;"},
      {"\\ \xE6\x97\xA5", "Shift_JIS", "\\ \x93\xFA", "\\ &#26085;"},
      {"\xF0\x9F\x98\x80", "EUC-KR", "&#128512;"},
      // Markup and entities stay as typed, in every charset.
      {"<b>Caf\xC3\xA9</b> &amp; \xD0\x96", "UTF-8", "<b>Caf\xC3\xA9</b> &amp; \xD0\x96"},
      {"<b>Caf\xC3\xA9</b> &amp;", "windows-1250", "<b>Caf\xE9</b> &amp;"},
      {"\xD0\x96", "koi8-r", "\xD0\x96"},
  };
  int tried = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title + " in " + c.charset);
    const std::optional<std::string> typed = ProgramTextOf(c.title);
    if (!typed) continue;
#if defined(__EMSCRIPTEN__)
    const std::string& written = c.writtenWithoutConverter.empty() ? c.written : c.writtenWithoutConverter;
#else
    const std::string& written = c.written;
#endif
    EXPECT_EQ(TitleInCharset(*typed, c.charset), written);
    ++tried;
  }
  EXPECT_GE(tried, 4);
}

}  // namespace
