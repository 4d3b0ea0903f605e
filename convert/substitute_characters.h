// The substitution pass over a whole text in memory.
#pragma once

#include <string>

#include "convert/conversion_feedback.h"

// Replaces the text by its converted form, reporting progress on the way.
void SubstituteCharacters(std::string& text, const ConversionOptions& options, ConversionFeedback& feedback);
