// The fixed text around the body of a readable page: the header with its
// one style sheet, and the footer.
#pragma once

#include <string>

// The header up to the opening of the text. charset (as DeclaredCharset
// gives it) is declared when not empty; the title is escaped and written in
// that charset.
std::string ReadableHeader(const std::string& title, const std::string& charset, bool lineNumbers);
std::string ReadableFooter();
