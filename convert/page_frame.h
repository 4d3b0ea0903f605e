// The fixed text around the converted body of a page.
#pragma once

#include <string>

#include "convert/conversion_types.h"

// The header, with the opening <PRE> when it is switched on.
std::string PageHeader(const std::string& title, const ConversionOptions& options);
// The closing </PRE> when switched on, then the footer.
std::string PageFooter(const ConversionOptions& options);
