/*
 * Converts short sources in several charsets and one of 196707 bytes, and compares the written
 * file byte for byte with a header, body and footer built directly from the expected text. Each
 * source runs twice, the second time after StreamThePage, against the same expectation. The calls
 * that Run returns are then filtered for the percentages.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "conversion_fixture.h"
#include "readable_body.h"
#include "readable_frame.h"
#include "same_bytes.h"
#include "temp_folder.h"

namespace {

ConversionOptions Readable(bool lineNumbers = false) {
  ConversionOptions options;
  options.style = PageStyle::Readable;
  options.lineNumbers = lineNumbers;
  return options;
}

// The page is the readable frame around the writer's body of the text as
// decoded, in the charset the page declares, whether the source is read
// once or twice; the percentages rise to 100 once each.
TEST(ReadablePage, FramesTheBodyOfTheDecodedText) {
  // The fixed seed makes the same big text on every run, so a failure can be repeated.
  std::mt19937 random(28);
  const std::string alphabet = "ab \t<&\r\n\x1b[1m:/http\b_";
  std::string big(3 * 65536 + 99, 'x');
  for (char& c : big) c = alphabet[random() % alphabet.size()];
  const struct {
    std::string source, legacyCharset, charset, text;
    CharacterSteps steps;
  } cases[] = {
      {"a\tb <x>\n", "", "", "a\tb <x>\n", CharacterSteps::Utf8},
      {"\xEF\xBB\xBF\xC3\xA9\x1b[31mr", "", "UTF-8", "\xC3\xA9\x1b[31mr", CharacterSteps::Utf8},
      {std::string("\xFF\xFEh\0:\0/\0/\0x\0\xE9\0", 14), "", "UTF-8", "h://x\xC3\xA9", CharacterSteps::Utf8},
      {"\x83\x68ttp://a.b \x95\x5C\b\x95\x5C", "shift_jis", "Shift_JIS", "\x83\x68ttp://a.b \x95\x5C\b\x95\x5C",
       CharacterSteps::ShiftJis},
      {big, "", "", big, CharacterSteps::Utf8},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    for (const bool streamed : {false, true}) {
      SCOPED_TRACE(c.charset + (streamed ? " streamed" : ""));
      Conversion conversion(folder.Write("source.txt", c.source), folder.Path("page.html"), Readable(true), "T");
      conversion.environment.legacyCharset = c.legacyCharset;
      if (streamed) conversion.StreamThePage();
      const Calls calls = conversion.Run();
      EXPECT_EQ(conversion.state.declaredCharset, c.charset);
      // Built from the decoded text, not the source: the UTF-16 case must lose its byte order mark
      // and have E9 00 come out as C3 A9.
      EXPECT_TRUE(SameBytes(TempFolder::Read(folder.Path("page.html")),
                            ReadableHeader("T", c.charset, true) + ReadableBody(c.text, c.steps) + ReadableFooter()));
      Calls percentages;
      for (const std::string& call : calls) {
        if (IsPercentage(call)) percentages.push_back(call);
      }
      // back() below needs an element, so an empty list ends the test here.
      ASSERT_FALSE(percentages.empty());
      EXPECT_EQ(percentages.back(), "progress 100");
      // A set keeps one of each, so equal sizes mean that no percentage came twice.
      EXPECT_EQ(std::set<std::string>(percentages.begin(), percentages.end()).size(), percentages.size());
    }
  }
}

}  // namespace
