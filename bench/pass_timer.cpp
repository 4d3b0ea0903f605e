// pass_timer [SIZE_MB]: the substitution pass's throughput on each corpus,
// median of five runs, next to memcpy of the same bytes. For builds that
// have no Google Benchmark, such as the Windows one.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "bench/corpus.h"
#include "bench/null_feedback.h"
#include "convert/substitute_characters.h"

namespace {

double MedianSeconds(const std::function<void()>& run) {
  std::vector<double> seconds;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t size = (argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 64) << 20;
  std::printf("%-14s %10s %10s %10s\n", "corpus", "memcpy", "sse2", "scalar");
  for (const Corpus corpus : kCorpora) {
    const std::string text = MakeCorpus(corpus, size);
    const ConversionOptions options = CorpusOptions(corpus);
    const double megabytes = static_cast<double>(size) / 1e6;
    std::printf("%-14s %10.0f", CorpusName(corpus), megabytes / MedianSeconds([&] {
      std::string copy(text.size(), '\0');
      std::memcpy(copy.data(), text.data(), text.size());
    }));
    for (const auto kernel : {SubstitutionKernel::Sse2, SubstitutionKernel::Scalar}) {
      if (!KernelAvailable(kernel)) {
        std::printf(" %10s", "-");
        continue;
      }
      NullFeedback feedback;
      std::printf(" %10.0f", megabytes / MedianSeconds([&] { SubstitutedPage(text, options, feedback, {}, {}, kernel); }));
    }
    std::printf("   MB/s, %.1f%% special\n", 100 * SpecialShare(text, options));
  }
}
