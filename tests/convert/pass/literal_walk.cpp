/*
 * Converts a text in place in a single walk, reporting progress on the way, and builds option sets
 * from bits. At each position the first matching rule that is switched on decides the edit, and
 * the walk then passes over the substitute so that its bytes are not examined again. Progress is
 * tested after the edit, against the text's length at that moment.
 */
#include "literal_walk.h"

#include "progress_percentage.h"

void LiteralWalk(std::string& text, const ConversionOptions& options, ConversionFeedback& feedback) {
  const struct {
    char byte;
    bool on;
    const char* substitute;
    bool inserted;
    std::size_t advance;
  } rules[] = {
      {' ', options.replaceSpaces, "&nbsp;", false, 5},
      {'"', options.replaceQuotes, "&quot;", false, 5},
      {'>', options.replaceAngleBrackets, "&gt;", false, 3},
      {'<', options.replaceAngleBrackets, "&lt;", false, 3},
      {'&', options.replaceAmpersands, "&amp;", false, 4},
      {'\r', options.insertBrTags, "<BR>", true, 4},
      {'\n', options.insertBrTags, "<BR>", true, 4},
  };
  unsigned last = 0;
  for (std::size_t p = 0; p < text.size(); ++p) {
    for (const auto& rule : rules) {
      if (text[p] != rule.byte || !rule.on) continue;
      // A line feed after a carriage return ends the same line.
      if (rule.byte == '\n' && p > 0 && text[p - 1] == '\r') break;
      if (rule.inserted) {
        text.insert(p, rule.substitute);
      } else {
        text.replace(p, 1, rule.substitute);
      }
      // Lands on the last byte handled; the loop's own step then leaves it. For '<' at 10, "&lt;"
      // fills 10 to 13, and 10 + 3 = 13. For a carriage return at 10, "<BR>" pushes the byte
      // itself to 14, and 10 + 4 = 14.
      p += rule.advance;
      break;
    }
    if (p % 101 == 0) {
      const unsigned percent = ProgressPercentage(p, text.size());
      if (percent != last) {
        feedback.ShowStatus(std::to_string(percent) + "% were proccessed");
        feedback.ShowProgress(percent);
      }
      last = percent;
    }
  }
}

ConversionOptions OptionsFromBits(unsigned bits) {
  ConversionOptions options;
  options.replaceSpaces = bits & 1;
  options.replaceQuotes = bits & 2;
  options.replaceAngleBrackets = bits & 4;
  options.replaceAmpersands = bits & 8;
  options.insertBrTags = bits & 16;
  return options;
}
