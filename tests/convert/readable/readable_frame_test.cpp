/*
 * Checks the page's header and footer as strings, and the palette's colours by computed contrast.
 * Each colour goes from its hex digits through relative luminance to a ratio, which must reach 4.5
 * against the background of its own theme.
 */
#include "readable_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "readable_palette.h"

namespace {

// Expects '#' and six hex digits: "#ff0000" gives 0.2126, the weight of red alone.
double Luminance(const char* colour) {
  double channels[3];
  for (int k = 0; k < 3; ++k) {
    const double value = std::stoi(std::string(colour + 1 + 2 * k, 2), nullptr, 16) / 255.0;
    // Undoes sRGB's gamma, since the weights below apply to linear light.
    channels[k] = value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  }
  return 0.2126 * channels[0] + 0.7152 * channels[1] + 0.0722 * channels[2];
}

// The lighter colour is put on top, so the order of the arguments does not matter and the ratio
// runs from 1 to 21, black on white.
double Contrast(const char* a, const char* b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

TEST(ReadableFrame, IsAPageOfTodayWithTheTitleEscaped) {
  const std::string header = ReadableHeader("a<b>&c \"d\"", "", false);
  EXPECT_TRUE(header.starts_with("<!DOCTYPE html>\n<html><head>\n<meta name=\"viewport\"")) << header.substr(0, 80);
  // Quotes stay as they are: they need escaping in attribute values, not in a title's text.
  EXPECT_NE(header.find("<title>a&lt;b&gt;&amp;c \"d\"</title>"), std::string::npos);
  EXPECT_TRUE(header.ends_with("</head><body><pre>"));
  EXPECT_EQ(ReadableFooter(), "</pre></body></html>\n");

  const std::string legacy = ReadableHeader("<1251>", "windows-1251", true);
  EXPECT_TRUE(legacy.starts_with("<!DOCTYPE html>\n<html><head><meta charset=\"windows-1251\">\n"));
  EXPECT_NE(legacy.find("<title>&lt;1251&gt;</title>"), std::string::npos);
  EXPECT_TRUE(legacy.ends_with("<pre class=\"n\">"));
  // The style sheet asks for nothing: no URL, import or font of its own.
  for (const char* request : {"url(", "@import", "@font-face", "http", "<link", "<script"})
    EXPECT_EQ(header.find(request), std::string::npos) << request;
}

TEST(ReadableFrame, EveryColourReadsAgainstItsThemesBackground) {
  for (const ReadableTheme* theme : {&kLightTheme, &kDarkTheme}) {
    for (const char* colour : theme->terminal) EXPECT_GE(Contrast(colour, theme->background), 4.5) << colour;
    for (const char* colour : {theme->text, theme->link, theme->lineNumber})
      EXPECT_GE(Contrast(colour, theme->background), 4.5) << colour;
  }
}
