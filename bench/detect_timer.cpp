// detect_timer [CORPUS]: the charset detection of a long legacy text of each
// family of the corpus of real texts, repeated to the detector's budget, as
// the Convert command runs it (uchardet and the rules), next to the rules
// alone where no verdict narrows their candidates; median of five, in ms.
// Built for both platforms.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "charset_detector.h"
#include "charset_rules.h"
#include "median_seconds.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  const std::string corpus = argc > 1 ? argv[1] : TESSARY_CORPUS;
  std::ifstream manifest(corpus + "/manifest.tsv", std::ios::binary);
  std::string line;
  std::getline(manifest, line);
  std::set<std::string> seen;
  std::printf("%-24s %10s %10s\n", "text", "detection", "rules");
  while (std::getline(manifest, line)) {
    std::istringstream fields(line);
    std::string file, family, language, encoding, shape;
    fields >> file >> family >> language >> encoding >> shape;
    if (shape != "long" || encoding == "UTF-8" || !seen.insert(family).second) continue;
    const std::string text = Read(corpus + "/texts/" + file);
    if (text.empty()) continue;
    std::string window;
    while (window.size() < CharsetDetector::kBudget) window += text;
    window.resize(CharsetDetector::kBudget);
    std::string verdict;
    const double detection = MedianSeconds([&] {
      CharsetDetector detector;
      detector.Feed(window.data(), window.size());
      verdict = detector.Verdict("windows-1252");
    });
    const double rules = MedianSeconds([&] { verdict += RuledCharset({window, "", "windows-1252"}); });
    std::printf("%-24s %10.2f %10.2f\n", (family + " " + encoding).c_str(), detection * 1e3, rules * 1e3);
  }
  return seen.empty() ? 1 : 0;
}
