// The legacy charset Windows uses for a language: the hint, beside a text's
// bytes, for a text too short or too unclear to tell its own charset.
#pragma once

#include <string>

// The ANSI code page's charset for a language tag or locale name such as
// "ru", "pt-BR", "zh_TW.UTF-8" or "sr_RS@latin"; windows-1252 for any other
// language, and for none.
std::string LegacyCharsetOfLanguage(const std::string& tag);
