// Fuzzes the UTF-16 decoder, with every kernel, against the definition:
// random code units in either byte order, cut into random pieces, each
// decoded into a block of exactly the room promised; what is measured is
// what is written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "encoding_test_support.h"
#include "fuzz_pieces.h"
#include "utf16_decoder.h"

// The first byte chooses the byte order, the next two seed the cuts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const bool bigEndian = data[0] & 1;
  const std::uint32_t seed = data[1] | (data[2] << 8);
  const std::string bytes(reinterpret_cast<const char*>(data + 3), size - 3);
  const ByteOrder order = bigEndian ? ByteOrder::BigEndian : ByteOrder::LittleEndian;
  const std::string expected = ReferenceUtf16ToUtf8(bytes, bigEndian);
  const auto pieces = Pieces(bytes, seed);
  for (const EncodingKernel kernel : AvailableEncodingKernels()) {
    Utf16Decoder decoder(order, kernel), measurer(order, kernel);
    std::string text;
    std::size_t measured = 0;
    for (const Piece& piece : pieces) {
      const std::size_t room = Utf16Decoder::OutputRoom(piece.size);
      const auto out = std::make_unique<char[]>(room);
      const std::size_t written = decoder.Decode(piece.data(), piece.size, out.get());
      if (written > room) std::abort();
      text.append(out.get(), written);
      measured += measurer.Measure(piece.data(), piece.size);
    }
    const auto tail = std::make_unique<char[]>(Utf16Decoder::OutputRoom(0));
    if (measurer.FinishSize() != decoder.FinishSize()) std::abort();
    text.append(tail.get(), decoder.Finish(tail.get()));
    if (measured + measurer.FinishSize() != text.size() || text != expected) std::abort();
  }
  return 0;
}
