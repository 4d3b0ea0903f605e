/*
 * Converts a text in memory by feeding it to one SubstitutionPass in 64 KiB pieces and gathering
 * the output in a second string, which replaces the text only at the end.
 */
#include "convert/substitute_characters.h"

#include <algorithm>
#include <vector>

#include "convert/substitution_pass.h"

void SubstituteCharacters(std::string& text, const ConversionOptions& options, ConversionFeedback& feedback) {
  constexpr std::size_t kPieceSize = 64 << 10;
  SubstitutionPass pass(options, feedback, text.size());
  // One buffer serves every piece, so each piece's output is appended before the next Convert
  // overwrites it.
  std::vector<char> out(SubstitutionPass::OutputRoom(kPieceSize));
  std::string page;
  page.reserve(text.size() + text.size() / 8);
  for (std::size_t start = 0; start < text.size(); start += kPieceSize) {
    const std::size_t size = std::min(kPieceSize, text.size() - start);
    page.append(out.data(), pass.Convert(text.data() + start, size, out.data()));
  }
  text = std::move(page);
}
