// Fuzzes the substitution pass against the literal walk: random switches,
// every kernel, random cuts into pieces of exactly their size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_pieces.h"
#include "literal_walk.h"
#include "recording_feedback.h"
#include "substitution_pass.h"

namespace {

// The first byte holds the switches, the next two the seed of the cuts.
constexpr std::size_t kHeader = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  const ConversionOptions options = OptionsFromBits(data[0]);
  const std::uint32_t seed = data[1] | (data[2] << 8);
  const std::string text(reinterpret_cast<const char*>(data + kHeader), size - kHeader);

  RecordingFeedback expected;
  std::string walked = text;
  LiteralWalk(walked, options, expected);

  for (const auto kernel : kSubstitutionKernels) {
    if (!KernelAvailable(kernel)) continue;
    RecordingFeedback actual;
    SubstitutionPass pass(options, actual, text.size(), kernel);
    std::string page;
    std::size_t start = 0;
    for (const std::size_t pieceSize : PieceSizes(seed, text.size())) {
      const auto piece = std::make_unique<char[]>(pieceSize);
      text.copy(piece.get(), pieceSize, start);
      const auto out = std::make_unique<char[]>(SubstitutionPass::OutputRoom(pieceSize));
      page.append(out.get(), pass.Convert(piece.get(), pieceSize, out.get()));
      start += pieceSize;
    }
    if (page != walked || actual.calls != expected.calls) std::abort();
  }
  return 0;
}
