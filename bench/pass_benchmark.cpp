// Throughput of the substitution pass, progress reporting included, in
// source bytes per second; memcpy of the same bytes as the yardstick. The
// pass writes into a page it reuses; "fresh" builds a new page each time,
// as a conversion does, and so also pays for the system's new memory.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/corpus.h"
#include "bench/null_feedback.h"
#include "convert/substitute_characters.h"

namespace {

constexpr std::size_t kSize = 64 << 20;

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
  std::string page;
  for (auto _ : state) {
    SubstituteInto(page, text, options, feedback, {}, {}, kernel);
    benchmark::DoNotOptimize(page.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["special_share"] = SpecialShare(text, options);
}

void FreshPage(benchmark::State& state, Corpus corpus) {
  const std::string& text = CorpusText(corpus);
  const ConversionOptions options = CorpusOptions(corpus);
  NullFeedback feedback;
  for (auto _ : state) {
    std::string page = SubstitutedPage(text, options, feedback);
    benchmark::DoNotOptimize(page.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["special_share"] = SpecialShare(text, options);
}

void Memcpy(benchmark::State& state, Corpus corpus) {
  const std::string& text = CorpusText(corpus);
  std::string copy(text.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), text.data(), text.size());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void Register() {
  for (const Corpus corpus : kCorpora) {
    const std::string name = CorpusName(corpus);
    benchmark::RegisterBenchmark(("memcpy/" + name).c_str(), Memcpy, corpus)->Unit(benchmark::kMillisecond);
    for (const auto kernel : {SubstitutionKernel::Sse2, SubstitutionKernel::Scalar}) {
      if (!KernelAvailable(kernel)) continue;
      const std::string kernelName = kernel == SubstitutionKernel::Sse2 ? "sse2" : "scalar";
      benchmark::RegisterBenchmark(("pass/" + kernelName + "/" + name).c_str(), Pass, corpus, kernel)
          ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("pass/fresh/" + name).c_str(), FreshPage, corpus)->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
