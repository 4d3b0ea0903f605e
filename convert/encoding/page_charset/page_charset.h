// The charset a page declares, and its title in that charset.
#pragma once

#include <string>

#include "text_encoding.h"

// The name the page declares (such as "UTF-8" or "windows-1252"); empty
// when it declares none. legacyCharset names the charset of a legacy text
// by any of its labels; empty or unknown means the system's own. Only known
// names come out, spelt as browsers know them.
std::string DeclaredCharset(TextEncoding encoding, const std::string& title, const std::string& legacyCharset);

// The legacy code page of this system by its name: on Windows the user's
// default ANSI code page (not the process's, which a manifest may make
// UTF-8; windows-1252 for one without a name here), elsewhere the one
// Windows has for the language of the user's locale (LC_ALL, LC_CTYPE,
// LANG).
std::string SystemLegacyCharset();

// Whether pages can be declared in the charset a label names, in any case:
// UTF-8 and every legacy charset of the WHATWG Encoding Standard in which
// ASCII stays ASCII.
bool CharsetKnown(const std::string& label);
// The names of those charsets, one ", " between.
std::string KnownCharsetNames();

// A title typed in the program's own code page, in a page's charset. In
// UTF-8 it is the title's own characters; in a legacy charset every
// character beyond ASCII becomes a numeric character reference (&#1046;),
// which reads the same whatever table a converter has for that charset.
// The rest stays as typed; an unknown charset leaves the title as it is.
std::string TitleInCharset(const std::string& title, const std::string& charset);
