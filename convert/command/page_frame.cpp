/*
 * Builds the text before and after a page's body. A readable page's comes from the readable frame,
 * a classic one's is joined here, and both functions need the same options, or the PRE element
 * would be opened and not closed.
 */
#include "page_frame.h"

#include "page_charset.h"
#include "readable_frame.h"

std::string PageHeader(const std::string& title, const ConversionOptions& options, const std::string& charset,
                       bool textStartsWithLineEnd) {
  if (options.style == PageStyle::Readable) return ReadableHeader(title, charset, options.lineNumbers);
  std::string header;
  if (charset.empty()) {
    // The title is written as typed: it is the user's own markup.
    header = title.empty() ? "<HTML><BODY>\r\n" : "<HTML><HEAD><TITLE>" + title + "</TITLE></HEAD><BODY>";
  } else {
    header = "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset + "\">";
    // Without a title the TITLE element is left out and a line end follows BODY.
    header += title.empty() ? "</HEAD><BODY>\r\n" : "<TITLE>" + TitleInCharset(title, charset) + "</TITLE></HEAD><BODY>";
  }
  if (options.usePreTag) header += textStartsWithLineEnd ? "<PRE>\r\n" : "<PRE>";
  return header;
}

std::string PageFooter(const ConversionOptions& options) {
  if (options.style == PageStyle::Readable) return ReadableFooter();
  return options.usePreTag ? "</PRE>\r\n</BODY></HTML>" : "</BODY></HTML>";
}
