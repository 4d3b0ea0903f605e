// Fuzzes the encoding scanner, with every kernel, against the definitions:
// random bytes, cut into random pieces, give the verdict and the counts of
// the whole text, and each SIMD kernel's well-formed prefix keeps its
// promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "encoding_test_support.h"
#include "fuzz_pieces.h"
#include "encoding_scanner.h"

// The first two bytes seed the cuts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint32_t seed = data[0] | (data[1] << 8);
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  const ScanVerdict expected = ReferenceScan(text);
  const bool utf16 = expected.encoding == TextEncoding::Utf16Le || expected.encoding == TextEncoding::Utf16Be;
  const Utf8Counts counts = ReferenceUtf8Counts(text);
  const auto pieces = Pieces(text, seed);
  for (const EncodingKernel kernel : AvailableEncodingKernels()) {
    EncodingScanner scanner(kernel);
    for (const Piece& piece : pieces) scanner.Scan(piece.data(), piece.size);
    const ScanVerdict verdict{scanner.Encoding(), scanner.BomSize(), scanner.TextSize()};
    if (!(verdict == expected)) std::abort();
    if (!utf16 && !(Utf8Counts{scanner.Utf8Sequences(), scanner.InvalidSequences()} == counts)) std::abort();
    if (!Utf8PrefixFault(text, kernel).empty()) std::abort();
  }
  return 0;
}
