// How many files, pipes and other handles the process holds open.
#pragma once

#include <cstddef>

std::size_t OpenHandles();
