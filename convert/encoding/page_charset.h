// The charset a page declares, and its title in that charset.
#pragma once

#include <string>

#include "text_encoding.h"

// The label the page declares (such as "UTF-8" or "windows-1252"); empty
// when it declares none. legacyCharset names the legacy code page; empty or
// unknown means the system's own. Only known labels come out, spelt as
// browsers know them.
std::string DeclaredCharset(TextEncoding encoding, const std::string& title, const std::string& legacyCharset);

// The legacy code page of this system as a WHATWG label: on Windows the
// user's default ANSI code page (not the process's, which a manifest may
// make UTF-8), elsewhere, and for a code page without a label here,
// windows-1252.
std::string SystemLegacyCharset();

// Whether pages can be declared, and titles written, in this charset: UTF-8,
// windows-1250 to windows-1258, windows-874, Shift_JIS, GBK, EUC-KR and
// Big5, in any case.
bool CharsetKnown(const std::string& charset);

// A title typed in the program's own code page, in a page's charset: what
// the charset cannot hold becomes numeric character references (&#1046;),
// the rest stays as typed. An unknown charset leaves the title as it is.
std::string TitleInCharset(const std::string& title, const std::string& charset);
