/*
 * Pins down how IntToText and RealToText write numbers, first with tables of chosen values and
 * then with random doubles. The random tests compare RealToText with std::to_chars where the
 * library offers it, and check the shape of its text with IsTwoDecimalNumber. Their generators
 * have fixed seeds, so a failure comes back on the next run.
 */
#include "number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "elapsed_time_text.h"

// Only radix 10 writes a minus sign; the others show the value's 32 bits as unsigned, so -1 in
// radix 36 is 4294967295. A radix outside 2 to 36 gives an empty text.
TEST(IntToText, WritesEveryRadix) {
  const struct {
    std::int32_t value;
    int radix;
    const char* text;
  } cases[] = {
      {0, 10, "0"},
      {100, 10, "100"},
      {-5, 10, "-5"},
      {255, 16, "ff"},
      {-1, 16, "ffffffff"},
      {5, 2, "101"},
      {35, 36, "z"},
      {std::numeric_limits<std::int32_t>::max(), 10, "2147483647"},
      {std::numeric_limits<std::int32_t>::min(), 10, "-2147483648"},
      {std::numeric_limits<std::int32_t>::min(), 16, "80000000"},
      {std::numeric_limits<std::int32_t>::min(), 2, "10000000000000000000000000000000"},
      {-1, 36, "1z141z3"},
      {7, 1, ""},
      {7, 37, ""},
      {7, 0, ""},
      {7, -10, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(IntToText(c.value, c.radix), c.text) << c.value << " radix " << c.radix;
}

// The double's exact value decides: 2.675 is stored slightly below and gives 2.67. True ties go to
// the even digit, 0.125 to 0.12 and 0.375 to 0.38. The sign survives rounding to zero.
TEST(RealToText, RoundsTheExactValueToTwoDecimals) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.016, "0.02"},  {0.5, "0.50"},   {1.5, "1.50"},    {12.345, "12.35"},      {2.675, "2.67"},
      {0.125, "0.12"},  {0.375, "0.38"}, {0.004, "0.00"},  {0.005, "0.01"},        {0.05, "0.05"},
      {0.999, "1.00"},  {9.999, "10.00"}, {0, "0.00"},     {1234.5678, "1234.57"}, {-1.5, "-1.50"},
      {-0.001, "-0.00"}, {-0.0, "-0.00"}, {1.234, "1.23"}, {4294967.295, "4294967.29"},
      {0.0049999999999999992, "0.00"}, {0.0050000000000000001, "0.01"}, {5e-324, "0.00"},
      {9007199254740993.0, "9007199254740992.00"}, {1e22, "10000000000000000000000.00"},
      {HUGE_VAL, "inf"}, {-HUGE_VAL, "-inf"}, {std::nan(""), "nan"}, {-std::nan(""), "-nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(RealToText(c.value), c.text) << c.value;
}

#if defined(__cpp_lib_to_chars)
// The standard library's exact conversion, where it has one, is the
// reference for every finite double: any bit pattern, and the halfway
// cases of values just above whole hundredths.
TEST(RealToText, MatchesTheStandardLibrarysExactConversion) {
  std::mt19937_64 random(4);
  int mismatches = 0;
  for (int i = 0; i < 20000; ++i) {
    double value = std::bit_cast<double>(random());
    // Odd multiples of 0.125 lie exactly between two hundredths, a case random bit patterns hardly
    // ever hit.
    if (i % 2 != 0) value = static_cast<double>(random() % 100000000) / 8;  // multiples of 0.125
    if (!std::isfinite(value)) continue;
    // The longest finite double needs 313 characters: a sign, 309 digits, the point and two
    // decimals.
    char expected[400];
    const auto end = std::to_chars(expected, expected + sizeof expected, value, std::chars_format::fixed, 2).ptr;
    // Every mismatch is counted, but only the first five are printed.
    if (RealToText(value) != std::string(expected, end) && ++mismatches <= 5) {
      ADD_FAILURE() << RealToText(value) << ", not " << std::string(expected, end);
    }
  }
  EXPECT_EQ(mismatches, 0);
}
#endif

TEST(RealToText, AlwaysWritesDigitsAPointAndTwoDecimals) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> magnitude(-12, 17);
  for (int i = 0; i < 2000; ++i) {
    const double value = std::pow(10.0, magnitude(random)) * (i % 2 ? -1 : 1);
    const std::string text = RealToText(value);
    EXPECT_TRUE(IsTwoDecimalNumber(value < 0 && text.starts_with('-') ? text.substr(1) : text))
        << value << " gave " << text;
  }
}
