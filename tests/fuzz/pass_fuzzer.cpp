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

  const auto pieces = Pieces(text, seed);
  for (const auto kernel : kSubstitutionKernels) {
    if (!KernelAvailable(kernel)) continue;
    RecordingFeedback actual;
    SubstitutionPass pass(options, actual, text.size(), kernel);
    std::string page;
    for (const Piece& piece : pieces) {
      const auto out = std::make_unique<char[]>(SubstitutionPass::OutputRoom(piece.size));
      page.append(out.get(), pass.Convert(piece.data(), piece.size, out.get()));
    }
    if (page != walked || actual.calls != expected.calls) std::abort();
  }
  return 0;
}
