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

// In pieces, as the conversion reads them.
std::string Verdict(const std::string& text, const std::string& localeCharset = "windows-1252",
                    std::size_t piece = 65536) {
  CharsetDetector detector;
  for (std::size_t at = 0; at < text.size(); at += piece)
    detector.Feed(text.data() + at, std::min(piece, text.size() - at));
  return detector.Verdict(localeCharset);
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

// However a host cuts the text, from a byte at a time to pieces of no round
// size, the detector sees the same bytes and says the same: a text long
// enough to be looked at in several slices.
TEST(CharsetDetector, SaysTheSameWhateverThePieces) {
  int texts = 0;
  for (const auto& file : std::filesystem::directory_iterator(kTexts)) {
    if (file.path().extension() != ".txt") continue;
    const std::string stem = file.path().stem().string();
    std::string text;
    while (text.size() < 5 * 4096) text += Read(file.path());
    const std::string whole = Verdict(text);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{1000}, std::size_t{4097}})
      EXPECT_EQ(Verdict(text, "windows-1252", piece), whole) << stem << ", pieces of " << piece;
    ++texts;
  }
  EXPECT_GE(texts, 16);
}

// Two letters that read as well in either charset leave the locale's; bytes
// past the budget are not looked at.
TEST(CharsetDetector, TakesTheLocaleWhereTheBytesSayLittle) {
  const std::string russian = Read(kTexts / "russian-windows-1251.txt");
  std::string start;
  for (std::size_t high = 0; high < 2; start += russian[start.size()])
    high += static_cast<unsigned char>(russian[start.size()]) >= 0x80 ? 1 : 0;
  EXPECT_EQ(Verdict(start, "windows-1251"), "windows-1251");
  EXPECT_EQ(Verdict(start, "windows-1252"), "windows-1252");

  // Past the budget, a text in another charset is not looked at.
  const std::string german = Read(kTexts / "german-windows-1252.txt");
  std::string germanFirst;
  while (germanFirst.size() < CharsetDetector::kBudget) germanFirst += german;
  while (germanFirst.size() < 4 * CharsetDetector::kBudget) germanFirst += russian;
  EXPECT_EQ(Verdict(germanFirst), "windows-1252");
}

}  // namespace
