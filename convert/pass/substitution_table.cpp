/*
 * Builds the lookup table the kernels share: each byte first maps to itself, then the switched-on
 * rules overwrite their entries and are listed for the vector kernels' matching.
 */
#include "substitution_table.h"

#include <cstring>

SubstitutionTable MakeSubstitutionTable(const ConversionOptions& options) {
  // A line end keeps its place after the inserted break.
  const struct {
    bool on;
    SubstitutionRule rule;
  } candidates[] = {
      {options.replaceSpaces, {' ', "&nbsp;"}},
      {options.replaceQuotes, {'"', "&quot;"}},
      {options.replaceAngleBrackets, {'>', "&gt;"}},
      {options.replaceAngleBrackets, {'<', "&lt;"}},
      {options.replaceAmpersands, {'&', "&amp;"}},
      {options.insertBrTags, {'\r', "<BR>\r"}},
      {options.insertBrTags, {'\n', "<BR>\n"}},
  };

  SubstitutionTable table{};
  for (int byte = 0; byte < 256; ++byte) {
    table.output[byte][0] = static_cast<char>(byte);
    table.length[byte] = 1;
  }
  // No rule writes this entry, so with breaks on "\r\n" becomes "<BR>\r\n", with one break.
  table.output[kLineFeedAfterReturn][0] = '\n';
  table.length[kLineFeedAfterReturn] = 1;
  for (const auto& candidate : candidates) {
    if (!candidate.on) continue;
    const auto byte = static_cast<unsigned char>(candidate.rule.byte);
    const std::size_t length = std::strlen(candidate.rule.substitute);
    // Leaves out the terminator; the longest substitute, 6 bytes, fits the entry, whose remaining
    // bytes stay zero.
    std::memcpy(table.output[byte], candidate.rule.substitute, length);
    table.length[byte] = static_cast<std::uint8_t>(length);
    table.rules[table.ruleCount++] = candidate.rule;
  }
  // Must follow the rules, which change lengths: "&amp;" gives 4, a plain byte 0.
  for (std::size_t entry = 0; entry < 257; ++entry) table.growth[entry] = table.length[entry] - 1u;
  return table;
}
