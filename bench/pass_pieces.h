// The pass as the streaming Convert command runs it: 64 KiB pieces, each
// converted into the same reused output buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "conversion_feedback.h"
#include "substitution_kernels.h"

inline constexpr std::size_t kBenchPieceSize = 64 << 10;

// Gives the page's size; out is the reused buffer.
std::uint64_t ConvertInPieces(const std::string& text, const ConversionOptions& options, ConversionFeedback& feedback,
                              SubstitutionKernel kernel, std::vector<char>& out);
