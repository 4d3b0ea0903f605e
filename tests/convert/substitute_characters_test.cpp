/*
 * Checks the character substitution in two ways: against written-out results, and against
 * LiteralWalk as the reference on random and repetitive texts. Where the RecordingFeedback is
 * kept, the progress calls are compared as well, since a conversion can give the right page and
 * still report at the wrong positions. Most tests repeat for each kernel that Kernels() returns;
 * the others leave the choice to the default. The random tests start from fixed seeds, so a
 * failure can be repeated with the same standard library.
 */
#include "convert/substitute_characters.h"

#include <gtest/gtest.h>

#include <random>

#include "convert/literal_walk.h"
#include "convert/recording_feedback.h"

namespace {

// The values go by position, so they depend on the order of the fields in ConversionOptions; the
// fifth stays off.
constexpr ConversionOptions kAllOn{true, true, true, true, false, true};

// Each switch has its own bit, so counting from 0 to 31 goes through every combination of the
// five. For example, 20 is 4 + 16: angle brackets and line breaks.
ConversionOptions OptionsFromBits(unsigned bits) {
  ConversionOptions options;
  options.replaceSpaces = bits & 1;
  options.replaceQuotes = bits & 2;
  options.replaceAngleBrackets = bits & 4;
  options.replaceAmpersands = bits & 8;
  options.insertBrTags = bits & 16;
  return options;
}

// A kernel that KernelAvailable turns down is left out, so the tests pass over it instead of
// failing.
std::vector<SubstitutionKernel> Kernels() {
  std::vector<SubstitutionKernel> kernels;
  for (auto kernel : {SubstitutionKernel::Scalar, SubstitutionKernel::Sse2}) {
    if (KernelAvailable(kernel)) kernels.push_back(kernel);
  }
  return kernels;
}

// For tests that look at the page alone: the progress calls are dropped with the local feedback,
// and the frame is empty.
std::string Converted(const std::string& text, const ConversionOptions& options,
                      SubstitutionKernel kernel = BestSubstitutionKernel()) {
  RecordingFeedback feedback;
  return SubstitutedPage(text, options, feedback, {}, {}, kernel);
}

TEST(SubstituteCharacters, ReplacesEachSwitchedOnByte) {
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
      {"l1\r\nl2\n", brOnly, "l1<BR>\r\nl2\n"},
      // The byte after a carriage return is examined like any other.
      {"\r<img onerror=x>", kAllOn, "<BR>\r&lt;img&nbsp;onerror=x&gt;"},
      {"\r\r", brOnly, "<BR>\r<BR>\r"},
      {"\r", brOnly, "<BR>\r"},
      {"\r<", bracketsOnly, "\r&lt;"},
      {std::string("\0\x80\xff\t", 4), kAllOn, std::string("\0\x80\xff\t", 4)},
      {"", kAllOn, ""},
  };
  for (const auto kernel : Kernels()) {
    for (const auto& c : cases) {
      EXPECT_EQ(Converted(c.text, c.options, kernel), c.expected) << "text: " << c.text;
    }
  }
}

// A position is reported only if it is a multiple of 101 inside the text and its percentage
// differs from the last one. With 101 bytes the positions end at 100, leaving only 0, whose 0% is
// no change; with 202 bytes, 101 / 202 gives the single 50%.
TEST(SubstituteCharacters, ReportsPercentagesAtMultiplesOf101) {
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
  };
  for (const auto kernel : Kernels()) {
    for (const auto& c : cases) {
      RecordingFeedback feedback;
      SubstitutedPage(c.text, c.options, feedback, {}, {}, kernel);
      EXPECT_EQ(feedback.calls, c.calls) << "length " << c.text.size();
    }
  }
}

// The bracket at 300 grows the text from 301 to 304 bytes only after the tests at 101 and 202. So
// 202 / 301 gives 67%, where the final length would give 66%; the last test is 303 / 304, or 99%.
TEST(SubstituteCharacters, ChangesTheTextInPlace) {
  std::string text = std::string(300, 'x') + "<";
  RecordingFeedback feedback;
  SubstituteCharacters(text, kAllOn, feedback);
  EXPECT_EQ(text, std::string(300, 'x') + "&lt;");
  // Tests at 101, 202 and 303, the last on the substitute's final byte.
  EXPECT_EQ(feedback.calls,
            (std::vector<std::string>{"status 33% were proccessed", "progress 33", "status 67% were proccessed",
                                      "progress 67", "status 99% were proccessed", "progress 99"}));
}

// Counting the frame would shift the positions and lengthen the text, so the framed and the bare
// conversion must make the same calls.
TEST(SubstituteCharacters, FramesTheBodyWithoutCountingTheFrame) {
  RecordingFeedback framed;
  RecordingFeedback bare;
  const std::string text(250, '"');
  const std::string page = SubstitutedPage(text, kAllOn, framed, "<head>", "<foot>");
  EXPECT_EQ(page, "<head>" + Converted(text, kAllOn) + "<foot>");
  SubstitutedPage(text, kAllOn, bare);
  EXPECT_EQ(framed.calls, bare.calls);
}

// Random texts in which special bytes are rare, common or everything.
std::string RandomText(std::mt19937& random, std::size_t size, unsigned specialPercent) {
  static const char kSpecials[] = {' ', '"', '<', '>', '&', '\r', '\n'};
  // The upper bound of special is the last index of kSpecials; the two must change together.
  std::uniform_int_distribution<int> percent(0, 99), special(0, 6), any(0, 255);
  std::string text(size, '\0');
  for (auto& byte : text) {
    // A draw from 0 to 99 is below 100 every time, so 100 makes the whole text special. At lower
    // settings the other branch can still hit a special byte by chance.
    byte = static_cast<unsigned>(percent(random)) < specialPercent ? kSpecials[special(random)]
                                                                   : static_cast<char>(any(random));
  }
  return text;
}

// The walk changes its argument, so it gets a copy. A failed ASSERT leaves only this function; the
// caller's loops go on to the next text.
void ExpectSameAsLiteralWalk(const std::string& text, const ConversionOptions& options, SubstitutionKernel kernel) {
  RecordingFeedback expected;
  std::string walked = text;
  LiteralWalk(walked, options, expected);
  RecordingFeedback actual;
  const std::string page = SubstitutedPage(text, options, actual, {}, {}, kernel);
  ASSERT_EQ(page, walked) << "length " << text.size();
  ASSERT_EQ(actual.calls, expected.calls) << "length " << text.size();
}

TEST(SubstituteCharacters, MatchesTheLiteralWalkOnRandomTexts) {
  std::mt19937 random(20261222);
  std::vector<std::size_t> sizes;
  for (std::size_t size = 0; size <= 420; ++size) sizes.push_back(size);
  // 505 is 5 * 101, so these lengths lie on both sides of a multiple of the tested positions.
  for (std::size_t multiple = 505; multiple <= 3030; multiple += 505) {
    for (std::size_t near = multiple - 17; near <= multiple + 17; ++near) sizes.push_back(near);
  }
  for (const auto kernel : Kernels()) {
    for (unsigned bits = 0; bits < 32; ++bits) {
      const ConversionOptions options = OptionsFromBits(bits);
      for (const unsigned density : {2u, 12u, 60u, 100u}) {
        // Takes every third size to save time. The start moves with bits, so three successive
        // option sets cover all the sizes between them.
        for (std::size_t i = bits % 3; i < sizes.size(); i += 3) {
          ExpectSameAsLiteralWalk(RandomText(random, sizes[i], density), options, kernel);
        }
      }
    }
  }
}

TEST(SubstituteCharacters, MatchesTheLiteralWalkOnTextsOfOneSpecialByte) {
  for (const auto kernel : Kernels()) {
    for (const char byte : {' ', '"', '<', '>', '&', '\r'}) {
      for (const std::size_t size : {1u, 16u, 17u, 101u, 202u, 1000u, 4099u}) {
        ExpectSameAsLiteralWalk(std::string(size, byte), kAllOn, kernel);
        // The plain half makes the conversion go from a replacement at every byte back to copying
        // unchanged ones.
        ExpectSameAsLiteralWalk(std::string(size, byte) + std::string(size, 'x'), kAllOn, kernel);
      }
    }
  }
}

TEST(SubstituteCharacters, MatchesTheLiteralWalkOnALongText) {
  std::mt19937 random(7);
  for (const auto kernel : Kernels()) {
    // One percent of 60000 bytes is 600, about six tested positions, so this also checks that a
    // repeated percentage is not reported again.
    ExpectSameAsLiteralWalk(RandomText(random, 60000, 8), kAllOn, kernel);
  }
}

}  // namespace
