// Generated texts for measuring the substitution pass: the same bytes on
// every run and every platform.
#pragma once

#include <cstddef>
#include <string>

#include "conversion_types.h"

enum class Corpus {
  Prose,         // paragraphs of words: about one special byte in 125
  Code,          // C-like source: one special byte in 8 to 10
  EverySpecial,  // nothing but bytes the pass replaces
};

inline constexpr Corpus kCorpora[] = {Corpus::Prose, Corpus::Code, Corpus::EverySpecial};

const char* CorpusName(Corpus corpus);
std::string MakeCorpus(Corpus corpus, std::size_t size);
// The switches a corpus is converted with: the start-up ones, and every
// rule on for the text of special bytes.
ConversionOptions CorpusOptions(Corpus corpus);
// The share of the corpus's bytes that its switches replace.
double SpecialShare(const std::string& text, const ConversionOptions& options);
