// Hints to the system about large buffers that are about to be filled.
#pragma once

#include <cstddef>

// Asks for large pages for a fresh buffer of many megabytes: filling it
// then costs a few hundred page faults instead of tens of thousands. Only a
// hint; systems without such pages ignore it.
void PreferLargePages(void* data, std::size_t size);
