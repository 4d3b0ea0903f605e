// The fixed text around the converted body of a page.
#pragma once

#include <string>

#include "conversion_types.h"

// The header of the page's style. A classic one has the opening <PRE> when
// it is switched on. A charset (as
// DeclaredCharset gives it) is declared first inside HEAD, and the title is
// written in it; an empty one declares nothing. Browsers drop a line end
// right after <PRE>: before a text that starts with one, one of its own
// follows it.
std::string PageHeader(const std::string& title, const ConversionOptions& options, const std::string& charset,
                       bool textStartsWithLineEnd);
// The footer; a classic one begins with the closing </PRE> when switched on.
std::string PageFooter(const ConversionOptions& options);
