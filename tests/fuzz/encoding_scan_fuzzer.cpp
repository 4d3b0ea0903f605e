// Fuzzes the encoding scanner against the definitions: random bytes, cut
// into random pieces, give the verdict of the whole text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "encoding_test_support.h"
#include "fuzz_pieces.h"
#include "text_encoding.h"

// The first two bytes seed the cuts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint32_t seed = data[0] | (data[1] << 8);
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  EncodingScanner scanner;
  for (const std::string& piece : Pieces(text, seed)) scanner.Scan(piece.data(), piece.size());
  const ScanVerdict verdict{scanner.Encoding(), scanner.BomSize(), scanner.TextSize()};
  if (!(verdict == ReferenceScan(text))) std::abort();
  return 0;
}
