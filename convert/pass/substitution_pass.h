// The substitution pass over a text that arrives in pieces: the bytes written
// and the progress reported are those of one walk over the whole text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "conversion_feedback.h"
#include "progress_tracker.h"
#include "substitution_kernels.h"
#include "substitution_table.h"

class SubstitutionPass {
 public:
  // textSize is the length of the whole text, which the percentages need.
  SubstitutionPass(const ConversionOptions& options, ConversionFeedback& feedback, std::uint64_t textSize,
                   SubstitutionKernel kernel = BestSubstitutionKernel());

  // What the output of a piece of size bytes may need, padding included.
  static constexpr std::size_t OutputRoom(std::size_t size) { return kMaxSubstituteLength * size + kOutputPadding; }

  // Converts the next piece of the text into out, which has OutputRoom(size)
  // bytes; gives how many it wrote. A piece may end anywhere, between a
  // carriage return and its line feed too.
  std::size_t Convert(const char* piece, std::size_t size, char* out);

 private:
  SubstitutionTable table_;
  ProgressTracker progress_;
  SubstitutionKernel kernel_;
  unsigned char previous_ = 0;  // the last byte of the pieces so far
};
