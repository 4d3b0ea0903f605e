// make_corpus prose|code|every-special SIZE_MB FILE
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "corpus.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_corpus prose|code|every-special SIZE_MB FILE\n");
    return 2;
  }
  for (const Corpus corpus : kCorpora) {
    if (std::strcmp(argv[1], CorpusName(corpus)) != 0) continue;
    const std::string text = MakeCorpus(corpus, std::strtoull(argv[2], nullptr, 10) << 20);
    std::ofstream file(argv[3], std::ios::binary);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    return file.flush() ? 0 : 1;
  }
  std::fprintf(stderr, "make_corpus: unknown corpus %s\n", argv[1]);
  return 2;
}
