// The substitution pass written exactly as it is defined, one in-place
// replacement at a time: slow, but obviously right. The fast pass must match it.
#pragma once

#include <string>

#include "conversion_feedback.h"

void LiteralWalk(std::string& text, const ConversionOptions& options, ConversionFeedback& feedback);

// The five switches the walk reads, from the low five bits, for random tests.
ConversionOptions OptionsFromBits(unsigned bits);
