#include "substitution_pass.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "literal_walk.h"
#include "progress_percentage.h"
#include "progress_tracker.h"
#include "recording_feedback.h"
#include "same_bytes.h"

namespace {

constexpr ConversionOptions kAllOn{true, true, true, true, false, true};

std::vector<SubstitutionKernel> Kernels() {
  std::vector<SubstitutionKernel> kernels;
  for (auto kernel : kSubstitutionKernels) {
    if (KernelAvailable(kernel)) kernels.push_back(kernel);
  }
  return kernels;
}

// Converts text with the pass, cut where cuts say. Every piece and every
// output lies in a heap block of exactly its size, so that the sanitizers
// see any access beyond them.
std::string ConvertInPieces(const std::string& text, const ConversionOptions& options, ConversionFeedback& feedback,
                            SubstitutionKernel kernel, const std::vector<std::size_t>& cuts = {}) {
  SubstitutionPass pass(options, feedback, text.size(), kernel);
  std::string page;
  std::size_t start = 0;
  for (std::size_t k = 0; k <= cuts.size(); ++k) {
    const std::size_t end = k < cuts.size() ? cuts[k] : text.size();
    const std::size_t size = end - start;
    const auto piece = std::make_unique<char[]>(size);
    std::copy(text.begin() + static_cast<std::ptrdiff_t>(start), text.begin() + static_cast<std::ptrdiff_t>(end),
              piece.get());
    const auto out = std::make_unique<char[]>(SubstitutionPass::OutputRoom(size));
    page.append(out.get(), pass.Convert(piece.get(), size, out.get()));
    start = end;
  }
  return page;
}

std::string Converted(const std::string& text, const ConversionOptions& options, SubstitutionKernel kernel) {
  RecordingFeedback feedback;
  return ConvertInPieces(text, options, feedback, kernel);
}

TEST(SubstitutionPass, ReplacesEachSwitchedOnByte) {
  ConversionOptions spacesOnly;
  spacesOnly.replaceSpaces = true;
  ConversionOptions bracketsOnly;
  bracketsOnly.replaceAngleBrackets = true;
  ConversionOptions brOnly;
  brOnly.insertBrTags = true;
  const struct {
    std::string text;
    ConversionOptions options;
    std::string expected;
  } cases[] = {
      {"a b", spacesOnly, "a&nbsp;b"},
      {"a b", ConversionOptions{}, "a b"},
      {"<>", bracketsOnly, "&lt;&gt;"},
      {"a<b", kAllOn, "a&lt;b"},
      {"&", kAllOn, "&amp;"},
      {"& x", kAllOn, "&amp;&nbsp;x"},
      {"\"q\"", kAllOn, "&quot;q&quot;"},
      // The byte after a carriage return is examined like any other.
      {"\r<img onerror=x>", kAllOn, "<BR>\r&lt;img&nbsp;onerror=x&gt;"},
      {"\r\r", brOnly, "<BR>\r<BR>\r"},
      {"\r", brOnly, "<BR>\r"},
      {"\r<", bracketsOnly, "\r&lt;"},
      // Every line end gets one break: CR LF, CR alone and LF alone.
      {"l1\r\nl2\nl3\rl4", brOnly, "l1<BR>\r\nl2<BR>\nl3<BR>\rl4"},
      {"\n\n", brOnly, "<BR>\n<BR>\n"},
      {"\r\r\n", brOnly, "<BR>\r<BR>\r\n"},
      {"\n\r", brOnly, "<BR>\n<BR>\r"},
      {"\n<", kAllOn, "<BR>\n&lt;"},
      {"a\nb\r\n", bracketsOnly, "a\nb\r\n"},
      {std::string("\0\x80\xff\t", 4), kAllOn, std::string("\0\x80\xff\t", 4)},
      {"", kAllOn, ""},
  };
  for (const auto kernel : Kernels()) {
    for (const auto& c : cases) {
      EXPECT_EQ(Converted(c.text, c.options, kernel), c.expected) << KernelName(kernel) << " text: " << c.text;
    }
  }
}

TEST(SubstitutionPass, ReportsPercentagesAtMultiplesOf101) {
  ConversionOptions spacesOnly;
  spacesOnly.replaceSpaces = true;
  const std::string spaceAt100 = std::string(100, 'x') + " " + std::string(200, 'x');
  const struct {
    std::string text;
    ConversionOptions options;
    std::vector<std::string> calls;
  } cases[] = {
      {"", kAllOn, {}},
      {std::string(101, 'x'), kAllOn, {}},
      {std::string(202, 'x'), kAllOn, {"status 50% were proccessed", "progress 50"}},
      // The space moves the position from 100 to 105: 101 is never tested;
      // 202 and 303 are, with 306 bytes in the text by then.
      {spaceAt100, spacesOnly,
       {"status 66% were proccessed", "progress 66", "status 99% were proccessed", "progress 99"}},
      // A line feed at 97 gets its break and moves the position to 101.
      {std::string(97, 'x') + "\n", kAllOn, {"status 99% were proccessed", "progress 99"}},
  };
  for (const auto kernel : Kernels()) {
    for (const auto& c : cases) {
      RecordingFeedback feedback;
      ConvertInPieces(c.text, c.options, feedback, kernel);
      EXPECT_EQ(feedback.calls, c.calls) << KernelName(kernel) << " length " << c.text.size();
    }
  }
}

TEST(SubstitutionPass, TestsOnTheLastByteOfASubstitute) {
  const std::string text = std::string(300, 'x') + "<";
  for (const auto kernel : Kernels()) {
    RecordingFeedback feedback;
    EXPECT_EQ(ConvertInPieces(text, kAllOn, feedback, kernel), std::string(300, 'x') + "&lt;") << KernelName(kernel);
    // Tests at 101, 202 and 303, the last on the substitute's final byte.
    EXPECT_EQ(feedback.calls,
              (std::vector<std::string>{"status 33% were proccessed", "progress 33", "status 67% were proccessed",
                                        "progress 67", "status 99% were proccessed", "progress 99"}))
        << KernelName(kernel);
  }
}

// Random texts in which special bytes are rare, common or everything.
std::string RandomText(std::mt19937& random, std::size_t size, unsigned specialPercent) {
  static const char kSpecials[] = {' ', '"', '<', '>', '&', '\r', '\n', '\r', '\n'};
  std::uniform_int_distribution<int> percent(0, 99), special(0, 8), any(0, 255);
  std::string text(size, '\0');
  for (auto& byte : text) {
    byte = static_cast<unsigned>(percent(random)) < specialPercent ? kSpecials[special(random)]
                                                                   : static_cast<char>(any(random));
  }
  return text;
}

// Every kernel against the literal walk.
void ExpectSameAsLiteralWalk(const std::string& text, const ConversionOptions& options,
                             const std::vector<std::size_t>& cuts = {}) {
  RecordingFeedback expected;
  std::string walked = text;
  LiteralWalk(walked, options, expected);
  for (const auto kernel : Kernels()) {
    RecordingFeedback actual;
    const std::string page = ConvertInPieces(text, options, actual, kernel, cuts);
    ASSERT_TRUE(SameBytes(page, walked)) << KernelName(kernel) << " length " << text.size() << " pieces " << cuts.size() + 1;
    ASSERT_EQ(actual.calls, expected.calls) << KernelName(kernel) << " length " << text.size();
  }
}

// Random cuts, some of them right after a special byte, a carriage return
// or a line feed.
std::vector<std::size_t> RandomCuts(std::mt19937& random, const std::string& text) {
  std::vector<std::size_t> cuts;
  std::uniform_int_distribution<int> choice(0, 3);
  std::geometric_distribution<std::size_t> gap(0.01);
  for (std::size_t at = 0; at < text.size();) {
    at += gap(random);
    if (choice(random) == 0) {
      while (at < text.size() && text[at] != '\r' && text[at] != '\n' && text[at] != '<') ++at;
      at += choice(random) & 1;
    }
    if (at >= text.size()) break;
    cuts.push_back(at);
  }
  return cuts;
}

TEST(SubstitutionPass, MatchesTheLiteralWalkOnRandomTexts) {
  std::mt19937 random(20261222);
  std::vector<std::size_t> sizes;
  for (std::size_t size = 0; size <= 420; ++size) sizes.push_back(size);
  for (std::size_t multiple = 505; multiple <= 3030; multiple += 505) {
    for (std::size_t near = multiple - 17; near <= multiple + 17; ++near) sizes.push_back(near);
  }
  for (unsigned bits = 0; bits < 32; ++bits) {
    const ConversionOptions options = OptionsFromBits(bits);
    for (const unsigned density : {2u, 12u, 60u, 100u}) {
      for (std::size_t i = bits % 3; i < sizes.size(); i += 3) {
        const std::string text = RandomText(random, sizes[i], density);
        ExpectSameAsLiteralWalk(text, options, i % 2 ? RandomCuts(random, text) : std::vector<std::size_t>{});
      }
    }
  }
}

// Every length up to past three of the widest blocks (64 bytes), where the
// block loops hand over to the byte loop, with special bytes at every
// place: a block's copies must not read past the piece.
TEST(SubstitutionPass, MatchesTheLiteralWalkAroundTheBlockBounds) {
  for (std::size_t size = 1; size <= 200; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      std::string text(size, 'x');
      text[at] = '<';
      ExpectSameAsLiteralWalk(text, kAllOn);
      text.replace(at, 2, "\r\n", 0, std::min<std::size_t>(2, size - at));
      ExpectSameAsLiteralWalk(text, kAllOn);
    }
    ExpectSameAsLiteralWalk(std::string(size, '"'), kAllOn);
  }
}

// A text of line ends cut at every place, between a carriage return and its
// line feed too.
TEST(SubstitutionPass, MatchesTheLiteralWalkCutAnywhere) {
  std::string text;
  for (const char* line : {"a\r\n", "\n", "\n\n", "b\r\r\n", "\n\r", "<\r", "\r\n\r\n"}) text += line;
  while (text.size() < 260) text += text;
  ConversionOptions brOnly;
  brOnly.insertBrTags = true;
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    ExpectSameAsLiteralWalk(text, kAllOn, {cut});
    ExpectSameAsLiteralWalk(text, brOnly, {cut / 2, cut});
  }
}

// Text as dense as code, whose special bytes bunch at the start of a few
// hundred bytes: the plain run after them, and the one before a last
// special byte, each hold two tested offsets or more, and a short text's
// every test raises the percentage.
TEST(SubstitutionPass, MatchesTheLiteralWalkOnLongRunsInDenseText) {
  const auto bunch = [](std::size_t specials, std::size_t size) {
    std::string text(size, 'x');
    for (std::size_t k = 0; k < specials; ++k) text[2 * k] = '<';
    return text;
  };
  for (std::size_t shift = 0; shift < 64; shift += 7) {
    std::string text = std::string(shift, 'y') + bunch(6, 64) + bunch(15, 256) + bunch(16, 256) + bunch(0, 100);
    text[shift + 64 + 250] = '&';
    ExpectSameAsLiteralWalk(text, kAllOn);
  }
}

TEST(SubstitutionPass, MatchesTheLiteralWalkOnALongText) {
  std::mt19937 random(7);
  ExpectSameAsLiteralWalk(RandomText(random, 140000, 8), kAllOn, {65536, 131072, 131073});
}

// Texts of some kilobytes, where the first percentages come after a few
// dozen tests: each report at the position the definition gives.
TEST(SubstitutionPass, MatchesTheLiteralWalkOnTextsOfSomeKilobytes) {
  std::mt19937 random(10);
  for (const std::size_t size : {9999u, 10000u, 10240u, 25000u}) {
    for (const unsigned density : {0u, 5u, 40u}) {
      for (const unsigned bits : {0u, 31u, 16u}) ExpectSameAsLiteralWalk(RandomText(random, size, density), OptionsFromBits(bits));
    }
  }
}

}  // namespace

// A piece whose output runs far past the percentage's next rise: the pass
// then stops on its way at offsets where nothing can change, and must not
// take them for tests. With nothing substituted every multiple of 101 is a
// test, so the reports follow from the definition alone.
TEST(SubstitutionPass, ReportsExactlyOverOneHugePiece) {
  if (sizeof(void*) == 4) GTEST_SKIP() << "the piece's output buffer needs a 64-bit address space";
  const std::string text(120u << 20, 'x');
  std::vector<std::string> expected;
  unsigned last = 0;
  for (std::size_t p = 0; p < text.size(); p += 101) {
    const unsigned percent = ProgressPercentage(p, text.size());
    if (percent != last) {
      expected.push_back("status " + std::to_string(percent) + "% were proccessed");
      expected.push_back("progress " + std::to_string(percent));
    }
    last = percent;
  }
  for (const auto kernel : Kernels()) {
    RecordingFeedback actual;
    SubstitutionPass pass(kAllOn, actual, text.size(), kernel);
    const std::unique_ptr<char[]> out(new char[SubstitutionPass::OutputRoom(text.size())]);
    EXPECT_EQ(pass.Convert(text.data(), text.size(), out.get()), text.size()) << KernelName(kernel);
    EXPECT_EQ(actual.calls, expected) << KernelName(kernel);
  }
}

// The kernels form their pointers from NextTest(): however far ahead the
// next test lies, it stays within the piece's output.
TEST(ProgressTracker, SendsAKernelNoFurtherThanItsPiecesOutput) {
  RecordingFeedback feedback;
  ProgressTracker progress(feedback, 100u << 20);
  progress.StartPiece(kMaxSubstituteLength * 10);
  ASSERT_EQ(progress.NextTest(), 0u);
  progress.TestAt(0);
  EXPECT_LE(progress.NextTest(), kMaxSubstituteLength * 10);
  progress.FinishPiece(10, 10);
  for (const std::size_t size : {1u, 7u, 64u, 1000u, 65536u}) {
    progress.StartPiece(kMaxSubstituteLength * size);
    EXPECT_LE(progress.NextTest(), kMaxSubstituteLength * size) << size;
    progress.FinishPiece(size, size);
  }
}
