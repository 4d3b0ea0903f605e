/*
 * Checks the exact bytes PageHeader puts before the converted text for combinations of title, PRE
 * option and charset. A charset brings a META ahead of the title; with neither of them there is no
 * HEAD at all. The title goes in unescaped, and only a page without one has a line end after BODY.
 */
#include "page_frame.h"

#include <gtest/gtest.h>

namespace {

TEST(PageHeader, DeclaresTheCharsetFirstInsideHeadOnlyWhenGiven) {
  const ConversionOptions plain{}, pre{.usePreTag = true};
  const std::string meta = "<META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">";
  const struct {
    std::string title;
    ConversionOptions options;
    std::string charset, header;
  } cases[] = {
      {"", plain, "", "<HTML><BODY>\r\n"},
      {"Notes & <i>more</i>", plain, "", "<HTML><HEAD><TITLE>Notes & <i>more</i></TITLE></HEAD><BODY>"},
      {"", pre, "", "<HTML><BODY>\r\n<PRE>"},
      {"", plain, "UTF-8", "<HTML><HEAD>" + meta + "</HEAD><BODY>\r\n"},
      {"T", pre, "UTF-8", "<HTML><HEAD>" + meta + "<TITLE>T</TITLE></HEAD><BODY><PRE>"},
      {"T", plain, "windows-1251",
       "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"><TITLE>T</TITLE>"
       "</HEAD><BODY>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title + " / " + c.charset);
    EXPECT_EQ(PageHeader(c.title, c.options, c.charset, false), c.header);
  }
  // Before a text that starts with a line end, <PRE> gets one of its own.
  EXPECT_EQ(PageHeader("", pre, "", true), "<HTML><BODY>\r\n<PRE>\r\n");
  // HTML drops a line end right after PRE but not after BODY, so here the header stays as it was.
  EXPECT_EQ(PageHeader("", plain, "", true), "<HTML><BODY>\r\n");
}

}  // namespace
