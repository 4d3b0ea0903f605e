#include "corpus.h"

#include <random>

#include "substitution_table.h"

namespace {

const char* const kWords[] = {"the",  "of",     "and",   "a",      "to",    "in",    "is",     "you",
                              "that", "it",     "he",    "was",    "for",   "on",    "are",    "as",
                              "with", "his",    "they",  "at",     "be",    "this",  "have",   "from",
                              "page", "letter", "river", "window", "quiet", "moved", "across", "evening"};

const char* const kCodeLines[] = {
    "    if (count < limit && !done) {",
    "        total += values[i] >> shift;",
    "    printf(\"%s: %d\\n\", name, total);",
    "    return a > b ? a : b;",
    "        node->next = head;",
    "#include <stdio.h>",
    "    for (int i = 0; i < n; ++i) sum += x[i];",
    "    std::vector<std::string> names;",
    "    const char* text = \"a & b\";",
    "}",
};

std::string Prose(std::size_t size, std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> word(0, std::size(kWords) - 1);
  std::uniform_int_distribution<int> chance(0, 99);
  std::string text;
  text.reserve(size + 64);
  std::size_t lineStart = 0;
  while (text.size() < size) {
    text += kWords[word(random)];
    if (chance(random) < 1) {
      text += "\"";
      text += kWords[word(random)];
      text += "\"";
    }
    text += chance(random) < 8 ? ", " : " ";
    // Long paragraph lines, as word processors save them.
    if (text.size() - lineStart > 240) {
      text += ".\r\n";
      lineStart = text.size();
    }
  }
  text.resize(size);
  return text;
}

std::string Code(std::size_t size, std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> line(0, std::size(kCodeLines) - 1);
  std::string text;
  text.reserve(size + 64);
  while (text.size() < size) {
    text += kCodeLines[line(random)];
    text += "\r\n";
  }
  text.resize(size);
  return text;
}

std::string EverySpecial(std::size_t size, std::mt19937& random) {
  static const char kSpecials[] = {' ', '"', '<', '>', '&', '\r'};
  std::uniform_int_distribution<int> special(0, 5);
  std::string text(size, ' ');
  for (auto& byte : text) byte = kSpecials[special(random)];
  return text;
}

}  // namespace

const char* CorpusName(Corpus corpus) {
  switch (corpus) {
    case Corpus::Prose: return "prose";
    case Corpus::Code: return "code";
    case Corpus::EverySpecial: return "every-special";
  }
  return "";
}

std::string MakeCorpus(Corpus corpus, std::size_t size) {
  std::mt19937 random(2026);
  switch (corpus) {
    case Corpus::Prose: return Prose(size, random);
    case Corpus::Code: return Code(size, random);
    case Corpus::EverySpecial: return EverySpecial(size, random);
  }
  return {};
}

ConversionOptions CorpusOptions(Corpus corpus) {
  if (corpus != Corpus::EverySpecial) return kStartupOptions;
  return ConversionOptions{true, true, true, true, false, true};
}

double SpecialShare(const std::string& text, const ConversionOptions& options) {
  const SubstitutionTable table = MakeSubstitutionTable(options);
  std::size_t special = 0;
  unsigned char previous = 0;
  for (const unsigned char byte : text) {
    special += table.length[byte == '\n' && previous == '\r' ? kLineFeedAfterReturn : byte] != 1;
    previous = byte;
  }
  return text.empty() ? 0 : static_cast<double>(special) / static_cast<double>(text.size());
}
