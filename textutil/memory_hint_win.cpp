#include "textutil/memory_hint.h"

// Large pages on Windows need a privilege that ordinary users lack.
void PreferLargePages(void*, std::size_t) {}
