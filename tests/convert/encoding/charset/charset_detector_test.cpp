#include "charset_detector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "charset_table.h"
#include "temp_folder.h"

namespace {

// Real texts, named for the language and a label of their charset.
const std::filesystem::path kTexts = TESSARY_LEGACY_TEXTS;

std::string Read(const std::filesystem::path& path) { return TempFolder::Read(path.string()); }

std::string Verdict(const std::string& text) {
  CharsetDetector detector;
  // In pieces, as the conversion reads them.
  for (std::size_t at = 0; at < text.size(); at += 65536) detector.Feed(text.data() + at, text.substr(at, 65536).size());
  return detector.Verdict();
}

std::size_t HighBytes(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
}

TEST(CharsetDetector, TellsTheCharsetOfRealTextsOfEachFamily) {
  int texts = 0;
  for (const auto& file : std::filesystem::directory_iterator(kTexts)) {
    if (file.path().extension() != ".txt") continue;
    const std::string stem = file.path().stem().string();
    const CharsetEntry* charset = FindCharset(stem.substr(stem.find('-') + 1));
    ASSERT_NE(charset, nullptr) << stem;
    EXPECT_EQ(Verdict(Read(file.path())), charset->name) << stem;
    ++texts;
  }
  EXPECT_GE(texts, 16);
}

// Too few bytes beyond ASCII and UTF-8 leave it unsure; bytes past the budget are not looked at.
TEST(CharsetDetector, IsUnsureWhereItsGuessesAreNot) {
  const std::string russian = Read(kTexts / "russian-windows-1251.txt");
  std::size_t evidence = 0;
  while (HighBytes(russian.substr(0, evidence)) < CharsetDetector::kLeastEvidence) ++evidence;
  EXPECT_EQ(Verdict(russian.substr(0, evidence)), "windows-1251");
  EXPECT_EQ(Verdict(russian.substr(0, evidence - 1)), "");

  EXPECT_EQ(Verdict(Read(kTexts / "russian-windows-1251.utf8")), "");
  EXPECT_EQ(Verdict(Read(kTexts / "japanese-euc-jp.utf8")), "");

  // Past the budget, a text in another charset is not looked at.
  const std::string german = Read(kTexts / "german-windows-1252.txt");
  std::string germanFirst;
  while (germanFirst.size() < CharsetDetector::kBudget) germanFirst += german;
  while (germanFirst.size() < 4 * CharsetDetector::kBudget) germanFirst += russian;
  EXPECT_EQ(Verdict(germanFirst), "windows-1252");
}

}  // namespace
