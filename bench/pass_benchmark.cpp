// Throughput of the substitution pass, progress reporting included, in
// source bytes per second; memcpy of the same bytes as the yardstick. The
// pass converts 64 KiB pieces into one reused buffer, as the Convert command
// does.
#include <benchmark/benchmark.h>

#include <cstring>

#include "corpus.h"
#include "null_feedback.h"
#include "pass_pieces.h"

namespace {

// 64 << 20 is 67,108,864 bytes, which ConvertInPieces cuts into 1,024 pieces of 64 KiB.
constexpr std::size_t kSize = 64 << 20;

// Builds a text on first use and keeps it for the rest of the run, so memcpy and each kernel read
// the same bytes. The corpus's number is the array index, so the enumerators must stay within 0
// and one less than the size of kCorpora.
const std::string& CorpusText(Corpus corpus) {
  static std::string texts[std::size(kCorpora)];
  std::string& text = texts[static_cast<int>(corpus)];
  if (text.empty()) text = MakeCorpus(corpus, kSize);
  return text;
}

void Pass(benchmark::State& state, Corpus corpus, SubstitutionKernel kernel) {
  const std::string& text = CorpusText(corpus);
  const ConversionOptions options = CorpusOptions(corpus);
  NullFeedback feedback;
  // Kept outside the timed loop: once the first round has sized it, later ones reuse its memory.
  std::vector<char> out;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ConvertInPieces(text, options, feedback, kernel, out));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  // Worked out after the loop, so it adds nothing to the measured time.
  state.counters["special_share"] = SpecialShare(text, options);
}

void Memcpy(benchmark::State& state, Corpus corpus) {
  const std::string& text = CorpusText(corpus);
  std::string copy(text.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), text.data(), text.size());
    // Makes the copy count as used; otherwise the compiler could drop the memcpy.
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void Register() {
  for (const Corpus corpus : kCorpora) {
    const std::string name = CorpusName(corpus);
    benchmark::RegisterBenchmark(("memcpy/" + name).c_str(), Memcpy, corpus)->Unit(benchmark::kMillisecond);
    for (const auto kernel : kSubstitutionKernels) {
      if (!KernelAvailable(kernel)) continue;
      benchmark::RegisterBenchmark(("pass/" + std::string(KernelName(kernel)) + "/" + name).c_str(), Pass, corpus,
                                   kernel)
          ->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
