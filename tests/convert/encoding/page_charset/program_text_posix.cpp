/*
 * Gives back the UTF-8 text unchanged, never nullopt, even when empty.
 */
#include "program_text.h"

std::optional<std::string> ProgramTextOf(const std::string& utf8) { return utf8; }
