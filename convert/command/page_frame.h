// The fixed text around the converted body of a page.
#pragma once

#include <string>

#include "conversion_types.h"

// The header, with the opening <PRE> when it is switched on. A charset (as
// DeclaredCharset gives it) is declared first inside HEAD, and the title is
// written in it; an empty one declares nothing.
std::string PageHeader(const std::string& title, const ConversionOptions& options, const std::string& charset);
// The closing </PRE> when switched on, then the footer.
std::string PageFooter(const ConversionOptions& options);
