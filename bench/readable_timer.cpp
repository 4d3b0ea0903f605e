// readable_timer [SIZE_MB]: the readable page's writer against the classic
// page's pass on prose and code, both in 64 KiB pieces into one reused
// buffer, median of five runs: source MB/s for each of the writer's kernels,
// and the time of the fastest relative to the pass's.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "corpus.h"
#include "median_seconds.h"
#include "null_feedback.h"
#include "pass_pieces.h"
#include "readable_writer.h"

namespace {

std::uint64_t WriteInPieces(const std::string& text, SpecialByteKernel kernel, std::vector<char>& out) {
  ReadableWriter writer(CharacterSteps::Utf8, kernel);
  out.resize(ReadableWriter::OutputRoom(kBenchPieceSize));
  std::uint64_t written = 0;
  for (std::size_t at = 0; at < text.size(); at += kBenchPieceSize) {
    const std::size_t size = std::min(kBenchPieceSize, text.size() - at);
    written += writer.Write(text.data() + at, size, out.data());
  }
  return written + writer.Finish(out.data());
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t size = (argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 64) << 20;
  const double megabytes = static_cast<double>(size) / 1e6;
  std::printf("source MB/s  %10s", "classic");
  for (const auto kernel : kSpecialByteKernels) std::printf(" %10s", SpecialByteKernelName(kernel));
  std::printf("   readable / classic time\n");
  for (const Corpus corpus : {Corpus::Prose, Corpus::Code}) {
    const std::string text = MakeCorpus(corpus, size);
    NullFeedback feedback;
    std::vector<char> out;
    const double classic = MedianSeconds(
        [&] { ConvertInPieces(text, CorpusOptions(corpus), feedback, BestSubstitutionKernel(), out); });
    std::printf("%-12s %10.0f", CorpusName(corpus), megabytes / classic);
    double fastest = 0;
    for (const auto kernel : kSpecialByteKernels) {
      if (!SpecialByteKernelAvailable(kernel)) {
        std::printf(" %10s", "-");
        continue;
      }
      const double seconds = MedianSeconds([&] { WriteInPieces(text, kernel, out); });
      if (kernel == BestSpecialByteKernel()) fastest = seconds;
      std::printf(" %10.0f", megabytes / seconds);
    }
    std::printf("   %.2f\n", fastest / classic);
  }
}
