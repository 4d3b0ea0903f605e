/*
 * Asks the kernel for huge pages on the whole 2 MiB blocks inside a buffer.
 */
#include "textutil/memory_hint.h"

#include <sys/mman.h>

#include <cstdint>

void PreferLargePages(void* data, std::size_t size) {
#if defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  // Rounds inward: a buffer spanning 1 to 5 MiB keeps only 2 to 4 MiB.
  const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t last = (begin + size) & ~(kLargePage - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}
