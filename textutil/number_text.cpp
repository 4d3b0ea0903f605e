#include "number_text.h"

#include <cmath>
#include <vector>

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

namespace {

// Writes a whole number of hundredths as digits with a point before the last two.
std::string Hundredths(std::string digits) {
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  digits.insert(digits.size() - 2, 1, '.');
  return digits;
}

// magnitude * 2^exponent, exactly, in decimal: a big number in base 10^9.
std::string ScaledDecimal(std::uint64_t magnitude, int exponent) {
  constexpr std::uint32_t kBase = 1000000000;
  std::vector<std::uint32_t> limbs;  // lowest first
  for (; magnitude != 0; magnitude /= kBase) limbs.push_back(static_cast<std::uint32_t>(magnitude % kBase));
  for (int k = 0; k < exponent; ++k) {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint32_t doubled = limb * 2 + carry;
      carry = doubled >= kBase;
      limb = doubled - carry * kBase;
    }
    if (carry != 0) limbs.push_back(carry);
  }
  std::string digits = std::to_string(limbs.empty() ? 0 : limbs.back());
  for (std::size_t k = limbs.size() - 1; k-- > 0;) {
    const std::string limb = std::to_string(limbs[k]);
    digits.append(9 - limb.size(), '0').append(limb);
  }
  return digits;
}

}  // namespace

std::string RealToText(double value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  // The exact value is significand * 2^exponent with a 53-bit significand;
  // a hundred times it, rounded half to even, is the number of hundredths.
  // Unlike printf this depends neither on the C runtime nor on the FPU's
  // precision.
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  const std::uint64_t scaled = significand * 100;  // below 2^60
  if (exponent >= 0) return sign + Hundredths(ScaledDecimal(scaled, exponent));
  const int shift = -exponent;
  if (shift > 60) return sign + "0.00";  // below half a hundredth
  std::uint64_t hundredths = scaled >> shift;
  const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (hundredths & 1) != 0)) ++hundredths;
  return sign + Hundredths(std::to_string(hundredths));
}
