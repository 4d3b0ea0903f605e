// pass_timer [SIZE_MB]: the substitution pass's throughput on each corpus in
// 64 KiB pieces with every kernel, median of five runs, next to memcpy of the
// same bytes. For builds that have no Google Benchmark, such as the Windows one.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "corpus.h"
#include "median_seconds.h"
#include "null_feedback.h"
#include "pass_pieces.h"

int main(int argc, char** argv) {
  const std::size_t size = (argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 64) << 20;
  const double megabytes = static_cast<double>(size) / 1e6;
  // The kernels write 64 KiB pieces into one reused buffer.
  std::printf("source MB/s      %10s", "memcpy");
  for (const auto kernel : kSubstitutionKernels) std::printf(" %10s", KernelName(kernel));
  std::printf("\n");
  for (const Corpus corpus : kCorpora) {
    const std::string text = MakeCorpus(corpus, size);
    const ConversionOptions options = CorpusOptions(corpus);
    NullFeedback feedback;
    std::string copy = text;
    std::printf("%-16s %10.0f", CorpusName(corpus), megabytes / MedianSeconds([&] {
      std::memcpy(copy.data(), text.data(), text.size());
    }));
    std::vector<char> out;
    for (const auto kernel : kSubstitutionKernels) {
      if (KernelAvailable(kernel)) {
        std::printf(" %10.0f", megabytes / MedianSeconds([&] { ConvertInPieces(text, options, feedback, kernel, out); }));
      } else {
        std::printf(" %10s", "-");
      }
    }
    std::printf("   %.1f%% special\n", 100 * SpecialShare(text, options));
  }
}
