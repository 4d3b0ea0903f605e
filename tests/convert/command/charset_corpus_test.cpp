// How many texts of the corpus of real texts read right in the charset
// their page declares, with the user's locale as this run's system gives
// it, or as --language=TAG names it (the web page's navigator.language).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "encoding_kernels.h"
#include "locale_charset.h"
#include "page_charset.h"
#include "source_scan.h"

namespace {

const std::string kCorpus = TESSARY_CORPUS;

// One row of the manifest. A declared charset counts as right when it equals one of the names in
// readsRightAs exactly, case included.
struct Text {
  std::string file, family, split;
  std::vector<std::string> readsRightAs;
};

// An empty field between separators is kept, but one at the end is dropped: "a\t\tb" gives three
// fields, "a\t" only one.
std::vector<std::string> Fields(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, separator);) fields.push_back(field);
  return fields;
}

std::vector<Text> Manifest() {
  std::ifstream in(kCorpus + "/manifest.tsv", std::ios::binary);
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> columns = Fields(line, '\t');
  // Columns are found by their header name, so their order is free. The header must hold all four
  // names used below, since an absent one gives columns.size(), an index past the last field.
  const auto column = [&](const char* name) {
    return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) - columns.begin());
  };
  std::vector<Text> texts;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Fields(line, '\t');
    // Rows with another number of fields than the header, such as a blank line, are passed over.
    if (f.size() != columns.size()) continue;
    texts.push_back({f[column("file")], f[column("family")], f[column("split")],
                     Fields(f[column("reads_right_as")], ' ')});
  }
  return texts;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes the first argument of the form --name=value from the command line GoogleTest keeps. An
// absent option and an empty value both give "".
std::string Option(const char* name) {
  const std::string prefix = std::string("--") + name + "=";
  for (const std::string& argument : testing::internal::GetArgvs())
    if (argument.rfind(prefix, 0) == 0) return argument.substr(prefix.size());
  return "";
}

// The locale's charset as the host hands it to the conversion.
std::string LocaleCharset() {
  const std::string language = Option("language");
  return language.empty() ? SystemLegacyCharset() : LegacyCharsetOfLanguage(language);
}

// Feeds the text to the scan in pieces of 64 KiB, in order: 150000 bytes go as 65536, 65536 and
// 18928.
std::string DeclaredFor(const std::string& bytes, const std::string& localeCharset) {
  SourceScan scan(BestEncodingKernel(), "", localeCharset);
  for (std::size_t at = 0; at < bytes.size(); at += 65536)
    scan.Scan(bytes.data() + at, std::min<std::size_t>(65536, bytes.size() - at));
  return scan.Charset("");
}

// The names in wrong are gathered for the families only; the "all" tally just counts.
struct Tally {
  int right = 0, all = 0;
  std::vector<std::string> wrong;
};

TEST(CharsetCorpus, ReadsRightInEveryFamilyOfTheHeldOutHalf) {
  const std::string localeCharset = LocaleCharset();
  // A run meant for a locale that the system did not give fails rather than measure another.
  const std::string expected = Option("expect-locale-charset");
  if (!expected.empty()) {
    ASSERT_EQ(localeCharset, expected);
  }

  std::map<std::string, std::map<std::string, Tally>> tallies;  // by split, then family
  for (const Text& text : Manifest()) {
    const std::string declared = DeclaredFor(Read(kCorpus + "/texts/" + text.file), localeCharset);
    // Both references stay valid although the second lookup may insert, since a std::map does not
    // move its elements.
    Tally& family = tallies[text.split][text.family];
    Tally& all = tallies[text.split]["all"];
    const bool right =
        std::find(text.readsRightAs.begin(), text.readsRightAs.end(), declared) != text.readsRightAs.end();
    for (Tally* tally : {&family, &all}) {
      ++tally->all;
      tally->right += right ? 1 : 0;
    }
    if (!right) family.wrong.push_back(text.file + " as " + declared);
  }
  // Without this minimum, a corpus that is absent or mostly skipped would pass with little or
  // nothing measured.
  ASSERT_GE(tallies["held-out"]["all"].all, 150);
  for (const auto& [split, families] : tallies) {
    for (const auto& [family, tally] : families) {
      std::cout << "[ corpus   ] " << localeCharset << " " << split << " " << family << ": " << tally.right << "/"
                << tally.all << "\n";
      // A few names, never the whole list.
      std::string wrong;
      for (std::size_t k = 0; k < std::min<std::size_t>(4, tally.wrong.size()); ++k) wrong += " " + tally.wrong[k];
      if (!wrong.empty()) std::cout << "[ corpus   ]   wrong:" << wrong << "\n";
      // Other splits are printed but held to no share.
      if (split != "held-out") continue;
      const double share = static_cast<double>(tally.right) / tally.all;
      // Of 150 held-out texts at least 146 must read right, as 145 / 150 is below 0.97; a family
      // of ten may have one wrong.
      EXPECT_GE(share, family == "all" ? 0.97 : 0.90) << family;
    }
  }
}

}  // namespace
