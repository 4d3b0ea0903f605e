// The charset chosen for legacy texts, remembered for the user beside the
// switches: a REG_SZ value LegacyCharset, missing for Detect.
#pragma once

#include <string>

// The remembered charset by its name in the charset table; empty for Detect,
// which is also what a name unknown here gives.
std::string RememberedCharset();

// Empty forgets the charset.
void RememberCharset(const std::string& charset);
