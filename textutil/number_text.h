// Whole numbers and reals written as text.
#pragma once

#include <cstdint>
#include <string>

// Radix 2 to 36, lower-case digits; negative values carry a sign in radix 10
// only, other radixes write the 32-bit two's-complement pattern.
std::string IntToText(std::int32_t value, int radix);

// Fixed point with exactly two decimals, exact halfway cases rounded to even.
std::string RealToText(double value);
