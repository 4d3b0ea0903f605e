#include "number_text.h"

#include <charconv>
#include <cmath>

std::string IntToText(std::int32_t value, int radix) {
  if (radix < 2 || radix > 36) return {};
  const bool negative = radix == 10 && value < 0;
  // Unsigned arithmetic gives the magnitude of INT32_MIN without overflow.
  std::uint32_t rest = static_cast<std::uint32_t>(value);
  if (negative) rest = 0u - rest;
  char digits[33];
  char* start = digits + sizeof digits;
  do {
    const unsigned digit = rest % static_cast<unsigned>(radix);
    *--start = static_cast<char>(digit < 10 ? '0' + digit : 'a' + (digit - 10));
    rest /= static_cast<unsigned>(radix);
  } while (rest != 0);
  if (negative) *--start = '-';
  return std::string(start, digits + sizeof digits);
}

std::string RealToText(double value) {
  // The exact decimal expansion of the binary value, rounded half to even at
  // the second decimal: the same as scaling by 100 exactly and rounding.
  // Unlike printf it does not depend on the C runtime or the FPU's precision.
  char text[400];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  return std::string(text, result.ptr);
}
