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
  Cyrillic,      // the paragraphs of prose in Russian words, UTF-8
  Cjk,           // Chinese characters with their punctuation and line ends, UTF-8
  Emoji,         // the paragraphs of prose with an emoji after one word in 14, UTF-8
  Utf16,         // the Russian paragraphs in UTF-16, little-endian, with its BOM
};

// The ASCII texts the pass is measured on.
inline constexpr Corpus kCorpora[] = {Corpus::Prose, Corpus::Code, Corpus::EverySpecial};
// The texts whose encoding takes work.
inline constexpr Corpus kEncodedCorpora[] = {Corpus::Cyrillic, Corpus::Cjk, Corpus::Emoji, Corpus::Utf16};

const char* CorpusName(Corpus corpus);
std::string MakeCorpus(Corpus corpus, std::size_t size);
// The switches a corpus is converted with: the start-up ones, and every
// rule on for the text of special bytes.
ConversionOptions CorpusOptions(Corpus corpus);
// The share of the corpus's bytes that its switches replace.
double SpecialShare(const std::string& text, const ConversionOptions& options);
