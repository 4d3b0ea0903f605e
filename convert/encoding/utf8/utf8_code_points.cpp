/*
 * Decodes a text in one pass, with ASCII bytes taken directly and other sequences checked against
 * the lead table's ranges.
 */
#include "utf8_code_points.h"

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string points;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      points += b;
      ++i;
      continue;
    }
    const Utf8Lead lead = Utf8LeadOf(b);
    const auto length = static_cast<std::size_t>(lead.length);
    // Keeps the lead's payload bits: for 0xE2, length 3, the mask is 0x0F and c starts as 2.
    char32_t c = b & (0x7F >> lead.length);
    std::size_t k = 1;
    // A maximal well-formed prefix becomes one U+FFFD, as browsers count them.
    for (; k < length && i + k < size; ++k) {
      const unsigned char next = p[i + k];
      const bool fits = k == 1 ? next >= lead.low && next <= lead.high : next >= 0x80 && next <= 0xBF;
      if (!fits) break;
      c = (c << 6) | (next & 0x3F);
    }
    points += length != 0 && k == length ? c : kReplacementCharacter;
    // As k is at least 1, a stray byte still advances; in E2 82 41 the 41 is read afresh.
    i += k;
  }
  return points;
}
