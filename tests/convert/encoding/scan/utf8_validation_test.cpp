#include "utf8_validation.h"

#include <gtest/gtest.h>

#include <random>

#include "encoding_test_support.h"

namespace {

std::vector<EncodingKernel> SimdKernels() {
  std::vector<EncodingKernel> kernels = AvailableEncodingKernels();
  kernels.erase(kernels.begin());
  return kernels;
}

testing::AssertionResult GoodPrefix(const std::string& text, EncodingKernel kernel) {
  const std::string fault = Utf8PrefixFault(text, kernel);
  if (fault.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << fault << ", text " << testing::PrintToString(text);
}

// Texts to put characters into: ASCII, a mix of every length, and two-byte
// letters, which leave a character cut at nearly every block's end.
std::string Background(int kind, std::size_t size) {
  const char* const units[] = {"a", "a\xC3\xA9\xE4\xB8\xAD\x62\xF0\x9F\x98\x80", "\xD0\x96"};
  std::string text;
  while (text.size() < size) text += units[kind];
  // Cut back to a character's start.
  while (!text.empty() && !ReferenceUtf8Valid(text.substr(0, size))) --size;
  return text.substr(0, size);
}

// Each sequence at every offset over the first groups, in each background.
void ExpectGoodPrefixesAround(const std::vector<std::string>& sequences) {
  for (const EncodingKernel kernel : SimdKernels()) {
    for (int background = 0; background < 3; ++background) {
      const std::string after = Background(background, 130);
      for (const std::string& sequence : sequences) {
        for (std::size_t offset = 0; offset <= 200; ++offset) {
          const std::string text = Background(background, offset) + sequence + after;
          ASSERT_TRUE(GoodPrefix(text, kernel));
        }
      }
    }
  }
}

TEST(ValidUtf8Prefix, StopsJustBeforeTheFirstIllFormedCharacter) {
  ExpectGoodPrefixesAround({
      "\x80", "\xBF", "\xC3\xA9\xA9",                     // continuations without a lead
      "\xC0\x80", "\xC1\xBF", "\xE0\x9F\xBF", "\xF0\x8F\xBF\xBF",  // overlong forms
      "\xED\xA0\x80", "\xED\xBF\xBF",                     // surrogates
      "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xF7\xBF\xBF\xBF", "\xF8\x88\x80\x80\x80", "\xFE", "\xFF",
      "\xC2" "a", "\xE4\xB8" "a", "\xE4" "a", "\xF0\x9F\x98" "a", "\xE4\xC3\xA9", "\xF0\x9F\xE4\xB8\xAD",  // cut short
  });
}

TEST(ValidUtf8Prefix, PassesOverEveryKindOfCharacter) {
  ExpectGoodPrefixesAround({
      "\x7F", "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xE0\xBF\xBF", "\xE1\x80\x80", "\xEC\xBF\xBF",
      "\xED\x80\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF0\xBF\xBF\xBF",
      "\xF1\x80\x80\x80", "\xF3\xBF\xBF\xBF", "\xF4\x80\x80\x80", "\xF4\x8F\xBF\xBF",
  });
}

// A text that ends inside a character, at every length.
TEST(ValidUtf8Prefix, StopsBeforeACharacterTheEndCuts) {
  for (const EncodingKernel kernel : SimdKernels()) {
    for (int background = 0; background < 3; ++background) {
      const std::string text = Background(background, 300) + "\xF0\x9F\x98\x80";
      for (std::size_t size = 0; size <= text.size(); ++size) ASSERT_TRUE(GoodPrefix(text.substr(0, size), kernel));
    }
  }
}

TEST(ValidUtf8Prefix, MeetsItsPromisesOnRandomTexts) {
  std::mt19937 random(19);
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    while (text.size() < 400) text += RandomMixedText(random);
    for (const EncodingKernel kernel : SimdKernels()) ASSERT_TRUE(GoodPrefix(text, kernel));
  }
}

}  // namespace
