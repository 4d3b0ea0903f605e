// The whole-number percentage the substitution pass reports.
#pragma once

#include <cstdint>

// position / length * 100 in 64-bit-significand arithmetic, truncated, as
// the x87 unit computes it; position is at most length, which is not 0.
unsigned ProgressPercentage(std::uint64_t position, std::uint64_t length);
