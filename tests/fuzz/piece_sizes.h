// Cuts for the fuzz targets: piece sizes from a small generator, mostly
// short pieces, some long.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

inline std::vector<std::size_t> PieceSizes(std::uint32_t seed, std::size_t textSize) {
  std::vector<std::size_t> sizes;
  for (std::size_t total = 0; total < textSize;) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t bits = seed >> 16;
    const std::size_t size = std::min(textSize - total, bits & 0x100 ? bits & 0xff : bits & 0x7);
    sizes.push_back(size);
    total += size;
  }
  return sizes;
}
