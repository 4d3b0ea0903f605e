// The rules that turn the detector's verdict, the text's bytes and the
// user's locale into the charset a legacy text's page declares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The bytes the rules read at most: enough to tell a plausible reading from
// another, and reading every candidate stays well below the detector's time.
inline constexpr std::size_t kRulesWindow = 32 * 1024;

struct CharsetEvidence {
  // The first bytes the detector looked at, from the first piece beyond ASCII.
  std::string_view window;
  // The detector's own name for their charset, as it gives it; empty for none.
  std::string verdict;
  // The charset of the user's locale, the hint for a short or unclear text.
  std::string localeCharset;
  // Of the whole text, as UTF-8: well-formed sequences of two to four bytes, and invalid ones.
  std::uint64_t utf8Sequences = 0;
  std::uint64_t invalidSequences = 0;
};

// The charset's name in charset_table: the one among the verdict, its
// siblings, the locale's and windows-1252 in which the bytes read most
// plausibly, or UTF-8 for a UTF-8 text with more damage than the scan lets
// pass that the detector still takes for UTF-8.
std::string RuledCharset(const CharsetEvidence& evidence);

// How implausible the bytes read in a single-byte charset: control
// characters and bytes it has no character for, a symbol inside a word,
// letters of two scripts side by side, a capital after a small letter, a
// mark on no letter of its script, a Latin word of no letter of ASCII.
// 0 where nothing is amiss; for a charset of more bytes than one, 0.
std::uint64_t Implausibility(std::string_view bytes, const char* charset);

// How many sequences of the bytes are malformed in a charset of two bytes
// or more a character (Shift_JIS, EUC-JP, GBK, gb18030, Big5, EUC-KR), by
// the ranges of its lead and trail bytes; 0 for any other charset.
std::uint64_t MalformedSequences(std::string_view bytes, const char* charset);
