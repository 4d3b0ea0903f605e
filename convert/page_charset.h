// The charset a page declares, and its title in that charset.
#pragma once

#include <string>

#include "convert/text_encoding.h"

// The label the page declares (such as "UTF-8" or "windows-1252"); empty
// when it declares none. legacyCharset names the legacy code page; empty
// means the system's own.
std::string DeclaredCharset(TextEncoding encoding, const std::string& title, const std::string& legacyCharset);

// The legacy code page of this system as a WHATWG label: on Windows the
// user's default ANSI code page, elsewhere windows-1252.
std::string SystemLegacyCharset();

// Whether pages can be declared, and titles written, in this charset.
bool CharsetKnown(const std::string& charset);

// A title typed in the program's own code page, in a page's charset: what
// the charset cannot hold becomes numeric character references (&#1046;),
// the rest stays as typed. An unknown charset leaves the title as it is.
std::string TitleInCharset(const std::string& title, const std::string& charset);
