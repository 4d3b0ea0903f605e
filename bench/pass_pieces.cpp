/*
 * Feeds a text through one SubstitutionPass piece by piece, each piece overwriting the last one's
 * output, and adds up the bytes written.
 */
#include "pass_pieces.h"

#include <algorithm>

#include "substitution_pass.h"

std::uint64_t ConvertInPieces(const std::string& text, const ConversionOptions& options, ConversionFeedback& feedback,
                              SubstitutionKernel kernel, std::vector<char>& out) {
  out.resize(SubstitutionPass::OutputRoom(kBenchPieceSize));
  SubstitutionPass pass(options, feedback, text.size(), kernel);
  std::uint64_t written = 0;
  for (std::size_t start = 0; start < text.size(); start += kBenchPieceSize) {
    // The last piece is the remainder: 150,000 bytes give 65,536, 65,536 and 18,928.
    written += pass.Convert(text.data() + start, std::min(kBenchPieceSize, text.size() - start), out.data());
  }
  return written;
}
