// Fuzzes the SIMD kernels of the encodings against the scalar code and the
// plain definitions: the well-formed UTF-8 prefix, the scanner's verdict
// and the UTF-16 decoder, with random cuts into pieces of exactly their size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "encoding_test_support.h"
#include "piece_sizes.h"
#include "text_encoding.h"
#include "utf16_decoder.h"

namespace {

// The first byte chooses UTF-8 or UTF-16 and the byte order, the next two
// hold the seed of the cuts.
constexpr std::size_t kHeader = 3;

// The pieces in heap blocks of exactly their size, so that the sanitizers
// see a read past one.
std::vector<std::unique_ptr<char[]>> Cut(const std::string& text, const std::vector<std::size_t>& sizes) {
  std::vector<std::unique_ptr<char[]>> pieces;
  std::size_t start = 0;
  for (const std::size_t size : sizes) {
    pieces.push_back(std::make_unique<char[]>(size));
    text.copy(pieces.back().get(), size, start);
    start += size;
  }
  return pieces;
}

void CheckUtf8(const std::string& text, const std::vector<std::size_t>& sizes) {
  const auto pieces = Cut(text, sizes);
  EncodingScanner reference(EncodingKernel::Scalar);
  for (std::size_t k = 0; k < sizes.size(); ++k) reference.Scan(pieces[k].get(), sizes[k]);
  for (const EncodingKernel kernel : AvailableEncodingKernels()) {
    if (!Utf8PrefixFault(text, kernel).empty()) std::abort();
    EncodingScanner scanner(kernel);
    for (std::size_t k = 0; k < sizes.size(); ++k) scanner.Scan(pieces[k].get(), sizes[k]);
    if (scanner.Encoding() != reference.Encoding() || scanner.TextSize() != reference.TextSize()) std::abort();
  }
}

void CheckUtf16(const std::string& bytes, bool bigEndian, const std::vector<std::size_t>& sizes) {
  const auto pieces = Cut(bytes, sizes);
  const std::string expected = ReferenceUtf16ToUtf8(bytes, bigEndian);
  const TextEncoding order = bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
  for (const EncodingKernel kernel : AvailableEncodingKernels()) {
    Utf16Decoder decoder(order, kernel), measurer(order, kernel);
    std::string text;
    std::size_t measured = 0;
    for (std::size_t k = 0; k < sizes.size(); ++k) {
      const auto out = std::make_unique<char[]>(Utf16Decoder::OutputRoom(sizes[k]));
      text.append(out.get(), decoder.Decode(pieces[k].get(), sizes[k], out.get()));
      measured += measurer.Measure(pieces[k].get(), sizes[k]);
    }
    measured += measurer.FinishSize();
    char tail[Utf16Decoder::OutputRoom(0)];
    text.append(tail, decoder.Finish(tail));
    if (text != expected || measured != expected.size()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  const std::string text(reinterpret_cast<const char*>(data + kHeader), size - kHeader);
  const std::vector<std::size_t> sizes = PieceSizes(data[1] | (data[2] << 8), text.size());
  if (data[0] & 1) {
    CheckUtf16(text, data[0] & 2, sizes);
  } else {
    CheckUtf8(text, sizes);
  }
  return 0;
}
