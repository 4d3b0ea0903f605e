// The substitution pass: turns the source bytes into the page's body.
#pragma once

#include <string>
#include <string_view>

#include "convert/conversion_feedback.h"
#include "convert/substitution_kernels.h"

// Replaces the text by its converted form, reporting progress on the way.
void SubstituteCharacters(std::string& text, const ConversionOptions& options, ConversionFeedback& feedback);

// prefix + the converted text + suffix. Throws std::bad_alloc when it does
// not fit.
std::string SubstitutedPage(std::string_view text, const ConversionOptions& options, ConversionFeedback& feedback,
                            std::string_view prefix = {}, std::string_view suffix = {},
                            SubstitutionKernel kernel = BestSubstitutionKernel());

// The same, into page, whose memory is reused when it is large enough.
void SubstituteInto(std::string& page, std::string_view text, const ConversionOptions& options,
                    ConversionFeedback& feedback, std::string_view prefix, std::string_view suffix,
                    SubstitutionKernel kernel = BestSubstitutionKernel());
