#include "progress_percentage.h"

#include <bit>

namespace {

// A positive binary number significand * 2^exponent whose significand has
// its top bit set: the form of the x87's extended precision.
struct Extended {
  std::uint64_t significand;
  int exponent;
};

// Rounds to nearest, ties to even, given the bit below the significand and
// whether anything lies below that one.
Extended Rounded(Extended value, bool half, bool belowHalf) {
  if (half && (belowHalf || (value.significand & 1) != 0)) {
    if (++value.significand == 0) value = {std::uint64_t{1} << 63, value.exponent + 1};
  }
  return value;
}

// numerator / denominator, both non-zero, by long division one bit at a time.
Extended Divide(std::uint64_t numerator, std::uint64_t denominator) {
  const int numeratorShift = std::countl_zero(numerator);
  const int denominatorShift = std::countl_zero(denominator);
  const std::uint64_t n = numerator << numeratorShift;
  const std::uint64_t d = denominator << denominatorShift;
  // Both have their top bit set, so the quotient lies between 1/2 and 2.
  std::uint64_t remainder = n;
  std::uint64_t quotient = 0;
  int bits = 0;
  int exponent = denominatorShift - numeratorShift;
  if (remainder >= d) {
    quotient = 1;
    bits = 1;
    remainder -= d;
  } else {
    exponent -= 1;
  }
  // Doubling the remainder (below d) without overflow: 2r >= d exactly
  // when r >= d - r.
  auto nextBit = [&] {
    if (remainder >= d - remainder) {
      remainder -= d - remainder;
      return true;
    }
    remainder += remainder;
    return false;
  };
  for (; bits < 64; ++bits) quotient = quotient << 1 | (nextBit() ? 1 : 0);
  const bool half = nextBit();
  return Rounded({quotient, exponent - 63}, half, remainder != 0);
}

// value * factor for a factor below 2^32.
Extended Multiply(Extended value, std::uint32_t factor) {
  // The 96-bit product as high and low 64-bit words.
  const std::uint64_t low = (value.significand & 0xFFFFFFFFu) * factor;
  const std::uint64_t middle = (value.significand >> 32) * factor + (low >> 32);
  const std::uint64_t high = middle >> 32;
  const std::uint64_t productLow = middle << 32 | (low & 0xFFFFFFFFu);
  if (high == 0) return {productLow, value.exponent};  // a factor of 1
  const int extra = 64 - std::countl_zero(high);
  const std::uint64_t significand = high << (64 - extra) | productLow >> extra;
  const std::uint64_t dropped = productLow << (64 - extra);
  return Rounded({significand, value.exponent + extra}, (dropped >> 63) != 0, (dropped << 1) != 0);
}

// For a value of at most 100, whose exponent is negative.
unsigned Truncated(Extended value) {
  if (value.exponent <= -64) return 0;
  return static_cast<unsigned>(value.significand >> -value.exponent);
}

}  // namespace

// The x87 computes the quotient rounded to 64 bits, then the product
// rounded again; the same roundings in integers give the same answer on
// every processor, whatever its long double.
unsigned ProgressPercentage(std::uint64_t position, std::uint64_t length) {
  if (position == 0) return 0;
  return Truncated(Multiply(Divide(position, length), 100));
}
