// The whole-number percentage the substitution pass reports.
#pragma once

#include <cstdint>

// position / length * 100 in 64-bit-significand arithmetic, truncated.
unsigned ProgressPercentage(std::uint64_t position, std::uint64_t length);
