// make_corpus CORPUS SIZE_MB FILE, CORPUS one of prose, code, every-special,
// cyrillic, cjk, emoji, utf16
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <span>

#include "corpus.h"

namespace {

const Corpus* Find(const char* name) {
  // The spans only view the two constant arrays, so the returned pointer stays valid after the
  // loop.
  for (const auto& corpora : {std::span<const Corpus>(kCorpora), std::span<const Corpus>(kEncodedCorpora)}) {
    for (const Corpus& corpus : corpora) {
      if (std::strcmp(name, CorpusName(corpus)) == 0) return &corpus;
    }
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_corpus prose|code|every-special|cyrillic|cjk|emoji|utf16 SIZE_MB FILE\n");
    return 2;
  }
  const Corpus* corpus = Find(argv[1]);
  if (corpus == nullptr) {
    std::fprintf(stderr, "make_corpus: unknown corpus %s\n", argv[1]);
    return 2;
  }
  // The shift turns the number into units of 1,048,576 bytes; an argument that is not a number
  // counts as 0.
  const std::string text = MakeCorpus(*corpus, std::strtoull(argv[2], nullptr, 10) << 20);
  std::ofstream file(argv[3], std::ios::binary);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  // A failed open or write leaves the stream in a failed state, so this one test after the flush
  // covers them all.
  return file.flush() ? 0 : 1;
}
