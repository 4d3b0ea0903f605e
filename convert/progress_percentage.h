// The whole-number percentage the substitution pass reports.
#pragma once

#include <cstddef>

// position / length * 100 in 64-bit-significand arithmetic, truncated.
unsigned ProgressPercentage(std::size_t position, std::size_t length);
