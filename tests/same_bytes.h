// Comparing texts that may be large: a failure tells where they part and
// shows a few bytes there, never the texts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

// Up to 24 bytes of text from a little before at, control and high bytes
// written as \xHH.
inline std::string Excerpt(const std::string& text, std::size_t at) {
  const std::size_t from = at < 8 ? 0 : at - 8;
  std::string shown = "\"";
  for (std::size_t k = from; k < text.size() && k < from + 24; ++k) {
    const auto byte = static_cast<unsigned char>(text[k]);
    if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
      shown += static_cast<char>(byte);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
    }
  }
  return shown + "\"" + (from + 24 < text.size() ? "..." : "");
}

inline testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  const auto parted = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  const auto at = static_cast<std::size_t>(parted.first - actual.begin());
  return testing::AssertionFailure() << actual.size() << " bytes where " << expected.size()
                                     << " were expected, the first difference at byte " << at << ": "
                                     << Excerpt(actual, at) << " instead of " << Excerpt(expected, at);
}
