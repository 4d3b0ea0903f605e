#include "encoding_scanner.h"

#include <gtest/gtest.h>

#include <random>

#include "encoding_test_support.h"

namespace {

EncodingScanner ScannerOf(const std::vector<std::string>& pieces, EncodingKernel kernel) {
  EncodingScanner scanner(kernel);
  for (const std::string& piece : pieces) scanner.Scan(piece.data(), piece.size());
  return scanner;
}

ScanVerdict Scanned(const std::vector<std::string>& pieces, EncodingKernel kernel = BestEncodingKernel()) {
  const EncodingScanner scanner = ScannerOf(pieces, kernel);
  return {scanner.Encoding(), scanner.BomSize(), scanner.TextSize()};
}

Utf8Counts Counted(const std::vector<std::string>& pieces, EncodingKernel kernel) {
  const EncodingScanner scanner = ScannerOf(pieces, kernel);
  return {scanner.Utf8Sequences(), scanner.InvalidSequences()};
}

TEST(EncodingScanner, DecidesFromTheBomAndTheBytes) {
  const std::string ascii40(40, 'a');
  const struct {
    std::string text;
    ScanVerdict verdict;
  } cases[] = {
      {"", {TextEncoding::Ascii, 0, 0}},
      {"plain\r\ntext\n", {TextEncoding::Ascii, 0, 12}},
      {"\xE9", {TextEncoding::Legacy, 0, 1}},
      {"\x80", {TextEncoding::Legacy, 0, 1}},
      {"caf\xE9 \x93quoted\x94", {TextEncoding::Legacy, 0, 13}},
      {"caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80", {TextEncoding::Utf8, 0, 14}},
      // A UTF-8 BOM decides even when the bytes after it are not UTF-8.
      {"\xEF\xBB\xBF", {TextEncoding::Utf8, 3, 0}},
      {"\xEF\xBB\xBFok", {TextEncoding::Utf8, 3, 2}},
      {"\xEF\xBB\xBF\xE9", {TextEncoding::Utf8, 3, 1}},
      {"\xEF\xBB", {TextEncoding::Legacy, 0, 2}},
      {"\xEF\xBB" "A", {TextEncoding::Legacy, 0, 3}},
      {"\xEF\xBB\xBE", {TextEncoding::Utf8, 0, 3}},
      // Not UTF-8: overlong forms, surrogates, past U+10FFFF, stray and cut sequences.
      {"\xC0\xAF", {TextEncoding::Legacy, 0, 2}},
      {"\xE0\x80\xAF", {TextEncoding::Legacy, 0, 3}},
      {"\xED\xA0\x80", {TextEncoding::Legacy, 0, 3}},
      {"\xF4\x90\x80\x80", {TextEncoding::Legacy, 0, 4}},
      {"\xF5\x80\x80\x80", {TextEncoding::Legacy, 0, 4}},
      {"a\x80", {TextEncoding::Legacy, 0, 2}},
      {"ab\xE4\xB8", {TextEncoding::Legacy, 0, 4}},
      {"\xE4\xB8\xAD\xE4", {TextEncoding::Legacy, 0, 4}},
      {"\xE4\xB8\xE4\xB8\xAD", {TextEncoding::Legacy, 0, 5}},
      {"\xF0\x9F\x98" "a", {TextEncoding::Legacy, 0, 4}},
      // The same where the cuts fall after the first two bytes.
      {"ab\xE0\x80\xAF", {TextEncoding::Legacy, 0, 5}},
      {"ab\xED\xA0\x80", {TextEncoding::Legacy, 0, 5}},
      {"ab\xF0\x9F" "a\x80", {TextEncoding::Legacy, 0, 6}},
      {"ab\xE0\xA0\x80\xF0\x9F\x98\x80", {TextEncoding::Utf8, 0, 9}},
      // The same with bytes after them, read four at a time once past the first two.
      {"ab\xC1\xBF    ", {TextEncoding::Legacy, 0, 8}},
      {"ab\xE0\x9F\xBF    ", {TextEncoding::Legacy, 0, 9}},
      {"ab\xED\xA0\x80    ", {TextEncoding::Legacy, 0, 9}},
      {"ab\xED\xBF\xBF    ", {TextEncoding::Legacy, 0, 9}},
      {"ab\xE4\xB8" "a    ", {TextEncoding::Legacy, 0, 9}},
      {"ab\xED\x9F\xBF\xEE\x80\x80\xE0\xA0\x80\xC2\x80    ", {TextEncoding::Utf8, 0, 17}},
      {"ab\xE4\xB8\xAD\xE4\xB8\xE4\xB8\xAD    ", {TextEncoding::Legacy, 0, 14}},
      {"ab\xC3\xA9\xC3\xC3\xA9    ", {TextEncoding::Legacy, 0, 11}},
      // Past and inside the word-at-a-time runs of ASCII.
      {ascii40 + "\xC3\xA9" + ascii40, {TextEncoding::Utf8, 0, 82}},
      {ascii40 + "\xC3" + ascii40, {TextEncoding::Legacy, 0, 81}},
      {ascii40 + ascii40 + "\xA9", {TextEncoding::Legacy, 0, 81}},
      // UTF-16: the text's size is that of its UTF-8 form.
      {"\xFF\xFE", {TextEncoding::Utf16Le, 2, 0}},
      {"\xFE\xFF", {TextEncoding::Utf16Be, 2, 0}},
      {std::string("\xFF\xFE" "a\0\xE9\0\x2D\x4E\x3D\xD8\x00\xDE", 12), {TextEncoding::Utf16Le, 2, 1 + 2 + 3 + 4}},
      {std::string("\xFE\xFF\0a\0\0", 6), {TextEncoding::Utf16Be, 2, 2}},
      {std::string("\xFF\xFE\x00\xD8", 4), {TextEncoding::Utf16Le, 2, 3}},
      {std::string("\xFF\xFE\x00\xDC\x41", 5), {TextEncoding::Utf16Le, 2, 6}},
      {"\xFF", {TextEncoding::Legacy, 0, 1}},
      {"\xFF\xFF", {TextEncoding::Legacy, 0, 2}},
  };
  for (const EncodingKernel kernel : AvailableEncodingKernels()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::PrintToString(c.text) + " " + EncodingKernelName(kernel));
      EXPECT_EQ(Scanned({c.text}, kernel), c.verdict);
      std::vector<std::string> bytes;
      for (const char b : c.text) bytes.emplace_back(1, b);
      EXPECT_EQ(Scanned(bytes, kernel), c.verdict) << "byte by byte";
      for (std::size_t cut = 1; cut < c.text.size(); ++cut) {
        EXPECT_EQ(Scanned({c.text.substr(0, cut), c.text.substr(cut)}, kernel), c.verdict) << "cut at " << cut;
      }
    }
  }
  // A sequence cut by a run of ASCII, wherever the run falls among the words.
  for (std::size_t before = 0; before < 40; ++before) {
    const std::string text = std::string(before, 'a') + "\xC3" + std::string(32, 'a') + "\xA9";
    EXPECT_EQ(Scanned({text}).encoding, TextEncoding::Legacy) << before;
  }
}

std::string Repeated(const std::string& text, std::uint64_t times) {
  std::string repeated;
  for (std::uint64_t k = 0; k < times; ++k) repeated += text;
  return repeated;
}

// A few stray bytes keep a text UTF-8: at most one invalid sequence per 16
// well-formed ones, each invalid one counted as a decoder shows it.
TEST(EncodingScanner, AFewInvalidSequencesKeepATextUtf8) {
  const std::string e = "\xC3\xA9", cyrillic = "\xD0\x96", cjk = "\xE4\xB8\xAD", emoji = "\xF0\x9F\x98\x80";
  const struct {
    std::string text;
    TextEncoding encoding;
  } cases[] = {
      {Repeated(e, 16) + "caf\xE9.", TextEncoding::Utf8},
      {Repeated(e, 15) + "caf\xE9.", TextEncoding::Legacy},
      {"\xE9 " + Repeated(cyrillic + " ", 16), TextEncoding::Utf8},
      {Repeated(cjk, 8) + "\x93" + Repeated(emoji, 8), TextEncoding::Utf8},
      {Repeated(e, 31) + "\x93" + "\x94", TextEncoding::Legacy},
      {Repeated(e, 32) + "\x93" + "\x94", TextEncoding::Utf8},
      // A sequence that stops short is one invalid sequence, however far it got.
      {Repeated(e, 16) + "\xE4\xB8" + "a", TextEncoding::Utf8},
      {Repeated(e, 16) + "\xF0\x9F\x98" + "a", TextEncoding::Utf8},
      {Repeated(e, 15) + "\xF0\x9F\x98" + "a", TextEncoding::Legacy},
      // So is one cut by the end of the text.
      {Repeated(e, 16) + "\xF0\x9F\x98", TextEncoding::Utf8},
      {Repeated(e, 15) + "\xE4", TextEncoding::Legacy},
      // A byte that no sequence starts with is one, whatever comes after it.
      {Repeated(e, 31) + "\xC0\xAF", TextEncoding::Legacy},
      {Repeated(e, 32) + "\xC0\xAF", TextEncoding::Utf8},
      {Repeated(e, 31) + "\xED\xA0\x80", TextEncoding::Legacy},
      {Repeated(e, 48) + "\xED\xA0\x80", TextEncoding::Utf8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(Scanned({c.text}).encoding, c.encoding);
    for (std::size_t cut = 1; cut < c.text.size(); ++cut) {
      EXPECT_EQ(Scanned({c.text.substr(0, cut), c.text.substr(cut)}).encoding, c.encoding) << "cut at " << cut;
    }
  }
  // A few, in all: past kMostInvalid a text is legacy, however long.
  const std::uint64_t most = EncodingScanner::kMostInvalid;
  const std::string sixteen = Repeated(e, EncodingScanner::kSequencesPerInvalid);
  EXPECT_EQ(Scanned({Repeated(sixteen + "\xE9", most)}).encoding, TextEncoding::Utf8);
  EXPECT_EQ(Scanned({Repeated(sixteen + "\xE9", most + 1)}).encoding, TextEncoding::Legacy);
}

TEST(EncodingScanner, TellsWhetherTheTextStartsWithALineEnd) {
  const struct {
    std::string text;
    bool startsWithLineEnd;
  } cases[] = {
      {"", false},
      {"\n", true},
      {"\r\nline", true},
      {"\rline", true},
      {"line\n", false},
      {" \n", false},
      {"\xEF\xBB\xBF\nline", true},
      {"\xEF\xBB\xBF", false},
      {"\xEF\xBB\xBF" "a\n", false},
      {std::string("\xFF\xFE\n\0", 4), true},
      {std::string("\xFF\xFE\r\0\n\0", 6), true},
      {std::string("\xFF\xFE\0\n", 4), false},
      {std::string("\xFE\xFF\0\r", 4), true},
      {std::string("\xFE\xFF\n\0", 4), false},
      {"\xFF\xFE\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    std::vector<std::string> bytes;
    for (const char b : c.text) bytes.emplace_back(1, b);
    for (const auto& pieces : {std::vector<std::string>{c.text}, bytes}) {
      EncodingScanner scanner;
      for (const std::string& piece : pieces) scanner.Scan(piece.data(), piece.size());
      EXPECT_EQ(scanner.StartsWithLineEnd(), c.startsWithLineEnd);
    }
  }
}

// Pieces end anywhere: inside the BOM, a UTF-8 sequence, a code unit or a
// surrogate pair. The verdict and the counts are those of the plain
// definitions, with every kernel.
TEST(EncodingScanner, RandomPiecesGiveTheVerdictOfTheDefinitions) {
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::string text = RandomMixedText(random);
    if (round % 3 == 0) text = (round % 2 ? "\xFE\xFF" : "\xFF\xFE") + text;
    SCOPED_TRACE(testing::PrintToString(text));
    // UTF-16 has no UTF-8 to count.
    const bool utf16 = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
    const std::vector<std::string> pieces = RandomPieces(text, random);
    for (const EncodingKernel kernel : AvailableEncodingKernels()) {
      SCOPED_TRACE(EncodingKernelName(kernel));
      ASSERT_EQ(Scanned(pieces, kernel), ReferenceScan(text));
      if (!utf16) {
        ASSERT_EQ(Counted(pieces, kernel), ReferenceUtf8Counts(text));
      }
    }
  }
}

// Texts long enough for the kernels' blocks, in pieces of up to a few
// blocks: well-formed throughout, or with an ill-formed byte or two
// anywhere, which the nearly-UTF-8 rule must count exactly.
TEST(EncodingScanner, EveryKernelCountsLongTextsByTheDefinitions) {
  std::mt19937 random(23);
  const char32_t characters[] = {'a', '\r', 0xE9, 0x416, 0x7FF, 0x800, 0x4E2D, 0xD7FF, 0xE000, 0xFFFD, 0x10000, 0x1F600,
                                 0x10FFFF};
  for (int round = 0; round < 400; ++round) {
    std::string text = "x";
    const std::size_t size = 200 + random() % 2000;
    while (text.size() < size) {
      const std::size_t run = random() % 3 == 0 ? random() % 100 : 1;
      const std::string character = Utf8OfCodePoint(characters[random() % std::size(characters)]);
      for (std::size_t k = 0; k < run; ++k) text += character;
    }
    for (int stray = round % 3; stray > 0; --stray) {
      text.insert(random() % text.size(), 1, static_cast<char>(0x80 + random() % 0x80));
    }
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < text.size(); at += pieces.back().size()) {
      pieces.push_back(text.substr(at, random() % 300));
    }
    for (const EncodingKernel kernel : AvailableEncodingKernels()) {
      SCOPED_TRACE(std::string(EncodingKernelName(kernel)) + " " + std::to_string(round));
      ASSERT_EQ(Scanned(pieces, kernel), ReferenceScan(text));
      ASSERT_EQ(Counted(pieces, kernel), ReferenceUtf8Counts(text));
    }
  }
}

}  // namespace
