// A monotonic millisecond counter that wraps like the system tick count.
#pragma once

#include <cstdint>

std::uint32_t MillisecondTicks();
