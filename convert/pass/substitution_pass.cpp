/*
 * Runs each piece through the kernel, then moves the tracker past it, so pieces must come in text
 * order.
 */
#include "substitution_pass.h"

SubstitutionPass::SubstitutionPass(const ConversionOptions& options, ConversionFeedback& feedback,
                                   std::uint64_t textSize, SubstitutionKernel kernel)
    : table_(MakeSubstitutionTable(options)), progress_(feedback, textSize), kernel_(kernel) {}

std::size_t SubstitutionPass::Convert(const char* piece, std::size_t size, char* out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(piece);
  const std::size_t written = WriteConverted(bytes, size, previous_, out, table_, progress_, kernel_);
  progress_.FinishPiece(size, written);
  // An empty piece keeps the earlier byte, so a carriage return before it still pairs.
  if (size != 0) previous_ = bytes[size - 1];
  return written;
}
