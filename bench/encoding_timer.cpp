// encoding_timer [SIZE_MB]: the encoding scan of each UTF-8 corpus and the
// measuring and decoding of the UTF-16 one, in 64 KiB pieces as the Convert
// command reads them, with every kernel, median of five runs, next to
// memcpy of the same bytes. Built for both platforms.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "corpus.h"
#include "median_seconds.h"
#include "pass_pieces.h"
#include "encoding_scanner.h"
#include "utf16_decoder.h"

namespace {

// Calls work on each piece of text, the UTF-16 BOM left out.
void InPieces(const std::string& text, std::size_t from, const std::function<void(const char*, std::size_t)>& work) {
  for (std::size_t start = from; start < text.size(); start += kBenchPieceSize) {
    work(text.data() + start, std::min(kBenchPieceSize, text.size() - start));
  }
}

// One line: the rate of run with each kernel, then memcpy's. run gives a
// figure of its result, which must not depend on the kernel.
bool Row(const char* name, const std::string& text, const std::function<std::uint64_t(EncodingKernel)>& run) {
  const double megabytes = static_cast<double>(text.size()) / 1e6;
  std::printf("%-16s", name);
  std::vector<std::uint64_t> results;
  for (const EncodingKernel kernel : kEncodingKernels) {
    if (EncodingKernelAvailable(kernel)) {
      std::printf(" %10.0f", megabytes / MedianSeconds([&] { results.push_back(run(kernel)); }));
    } else {
      std::printf(" %10s", "-");
    }
  }
  std::string copy = text;
  std::printf(" %10.0f\n", megabytes / MedianSeconds([&] { std::memcpy(copy.data(), text.data(), text.size()); }));
  return std::adjacent_find(results.begin(), results.end(), std::not_equal_to<>()) == results.end();
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t size = (argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 64) << 20;
  std::printf("source MB/s     ");
  for (const EncodingKernel kernel : kEncodingKernels) std::printf(" %10s", EncodingKernelName(kernel));
  std::printf(" %10s\n", "memcpy");
  bool agree = true;
  for (const Corpus corpus : {Corpus::Prose, Corpus::Cyrillic, Corpus::Cjk, Corpus::Emoji, Corpus::Utf16}) {
    const std::string text = MakeCorpus(corpus, size);
    if (corpus != Corpus::Utf16) {
      agree &= Row((std::string(CorpusName(corpus)) + " scan").c_str(), text, [&](EncodingKernel kernel) {
        EncodingScanner scanner(kernel);
        InPieces(text, 0, [&](const char* piece, std::size_t pieceSize) { scanner.Scan(piece, pieceSize); });
        return scanner.TextSize() + static_cast<std::uint64_t>(scanner.Encoding());
      });
      continue;
    }
    agree &= Row("utf16 measure", text, [&](EncodingKernel kernel) {
      Utf16Decoder decoder(ByteOrder::LittleEndian, kernel);
      std::uint64_t measured = 0;
      InPieces(text, 2, [&](const char* piece, std::size_t pieceSize) {
        measured += decoder.Measure(piece, pieceSize);
      });
      return measured;
    });
    const auto out = std::make_unique<char[]>(Utf16Decoder::OutputRoom(kBenchPieceSize));
    agree &= Row("utf16 decode", text, [&](EncodingKernel kernel) {
      Utf16Decoder decoder(ByteOrder::LittleEndian, kernel);
      std::uint64_t written = 0;
      InPieces(text, 2, [&](const char* piece, std::size_t pieceSize) {
        written += decoder.Decode(piece, pieceSize, out.get());
      });
      return written;
    });
  }
  if (!agree) std::fprintf(stderr, "encoding_timer: the kernels disagree\n");
  return agree ? 0 : 1;
}
