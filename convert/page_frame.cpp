#include "convert/page_frame.h"

std::string PageHeader(const std::string& title, const ConversionOptions& options) {
  // The title is written as typed: it is the user's own markup.
  std::string header = title.empty() ? "<HTML><BODY>\r\n" : "<HTML><HEAD><TITLE>" + title + "</TITLE></HEAD><BODY>";
  if (options.usePreTag) header += "<PRE>";
  return header;
}

std::string PageFooter(const ConversionOptions& options) {
  return options.usePreTag ? "</PRE>\r\n</BODY></HTML>" : "</BODY></HTML>";
}
