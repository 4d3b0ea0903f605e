/*
 * Takes the program's text for UTF-8 and the legacy charset for windows-1252, whatever the locale.
 */
#include "page_charset.h"
#include "page_charset_platform.h"
#include "text_encoding_utf8.h"

std::string SystemLegacyCharset() { return "windows-1252"; }

bool ProgramTextIsUtf8() { return true; }

std::u32string ProgramTextCodePoints(const std::string& text) { return DecodeUtf8(text); }
