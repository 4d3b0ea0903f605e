// How a fuzz target cuts a text into the pieces the conversion reads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Piece sizes from a small generator: mostly short pieces, some long.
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

// A piece in a heap block of exactly its size, so that the sanitizers see
// a read past it, which a string's spare room would hide from them.
struct Piece {
  std::unique_ptr<char[]> bytes;
  std::size_t size;
  const char* data() const { return bytes.get(); }
};

inline std::vector<Piece> Pieces(const std::string& text, std::uint32_t seed) {
  std::vector<Piece> pieces;
  std::size_t start = 0;
  for (const std::size_t size : PieceSizes(seed, text.size())) {
    pieces.push_back({std::make_unique<char[]>(size), size});
    text.copy(pieces.back().bytes.get(), size, start);
    start += size;
  }
  return pieces;
}
