// The block loop the SSE2 and AVX2 kernels share: a block without special
// bytes is copied whole; in one with a few, the plain runs between them are
// copied with whole-block stores and each substitute with one 8-byte store;
// a crowded block goes byte by byte through the padded table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "progress_tracker.h"
#include "substitution_kernels.h"
#include "substitution_table.h"

// Internal to each kernel's file: the files are compiled for different
// processors, so no function here may be shared between them.
namespace {

// The tested offset lies in the run before the source byte at special,
// whose substitute of length bytes starts at out, or in that substitute.
// Gives where the next tested offset falls.
[[gnu::noinline]] const char* TestInRunOrSubstitute(ProgressTracker& progress, const char* nextTest,
                                                    std::size_t special, const char* out, std::size_t length) {
  // A run of the listed windows may hold more than one.
  while (nextTest < out) {
    nextTest += progress.TestAt(special - static_cast<std::size_t>(out - nextTest));
  }
  if (out + length <= nextTest) return nextTest;
  return nextTest + (out + length - 1 == nextTest ? progress.TestAt(special) : progress.Skip());
}

// A crowded block is written 16 bytes at a time: their output, at most 96
// bytes, holds at most one tested offset.
constexpr std::size_t kCrowdedChunk = 16;
static_assert(kCrowdedChunk * kMaxSubstituteLength < ProgressTracker::kInterval);

// Writes a chunk byte by byte through the table; lineFeeds marks the line
// feeds that follow a carriage return, which only some chunks have.
template <typename Blocks, bool kHasLineFeeds>
[[gnu::always_inline]] inline char* WriteChunk(const unsigned char* chunk, unsigned lineFeeds, char* out,
                                               const SubstitutionTable& table) {
  for (std::size_t k = 0; k < kCrowdedChunk; ++k) {
    std::size_t entry = chunk[k];
    if constexpr (kHasLineFeeds) entry += ((lineFeeds >> k) & 1) * (kLineFeedAfterReturn - '\n');
    Blocks::CopyEntry(out, table.output[entry]);
    out += table.length[entry];
  }
  return out;
}

// The chunk at sourceIndex, whose output starts at out, reached the tested
// offset: tests if a byte's output ends on it, skips if a substitute spans
// it. Gives where the next tested offset falls.
[[gnu::noinline]] const char* TestInCrowdedChunk(ProgressTracker& progress, const char* nextTest,
                                                 const SubstitutionTable& table, const unsigned char* chunk,
                                                 unsigned plainLineFeeds, std::size_t sourceIndex,
                                                 const char* out) {
  for (std::size_t k = 0;; ++k) {
    out += table.length[chunk[k] + ((plainLineFeeds >> k) & 1) * (kLineFeedAfterReturn - '\n')];
    if (out > nextTest) {
      return nextTest + (out - 1 == nextTest ? progress.TestAt(sourceIndex + k) : progress.Skip());
    }
  }
}

// The bit masks of blocks of up to 32 bytes, and of 64.
[[gnu::always_inline]] inline int LowestBit(std::uint32_t mask) { return __builtin_ctz(mask); }
[[gnu::always_inline]] inline int LowestBit(std::uint64_t mask) { return __builtin_ctzll(mask); }

// Whether mask has at least kLimit bits set. Without a popcount instruction
// (the SSE2 kernel's masks, of 32 bits) clearing the lowest bits costs less
// than the library call for a few, counting them all at once for more.
template <int kLimit, typename Mask>
[[gnu::always_inline]] inline bool Crowded(Mask mask) {
#if defined(__POPCNT__)
  if constexpr (sizeof mask == 8) return __builtin_popcountll(mask) >= kLimit;
  return __builtin_popcount(mask) >= kLimit;
#else
  static_assert(sizeof mask == 4);
  if constexpr (kLimit <= 5) {
    for (int k = 1; k < kLimit; ++k) mask &= mask - 1;
    return mask != 0;
  }
  std::uint32_t bits = mask - ((mask >> 1) & 0x55555555u);
  bits = (bits & 0x33333333u) + ((bits >> 2) & 0x33333333u);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0Fu;
  return static_cast<int>((bits * 0x01010101u) >> 24) >= kLimit;
#endif
}

// Appends the offsets of mask's bits, plus base, to list: eight without a
// branch, then eight more if there are more (a mask that is not crowded has
// at most sixteen). Entries past the last are overwritten by the next call.
template <typename Mask>
[[gnu::always_inline]] inline std::uint16_t* ListBits(Mask mask, unsigned base, std::uint16_t* list) {
  const int count = __builtin_popcountll(mask);
  for (int k = 0; k < 8; ++k) {
    list[k] = static_cast<std::uint16_t>(base + LowestBit(mask | (Mask{1} << (8 * sizeof(Mask) - 1))));
    mask &= mask - 1;
  }
  if (count > 8) {
    for (int k = 8; k < 16; ++k) {
      list[k] = static_cast<std::uint16_t>(base + LowestBit(mask | (Mask{1} << (8 * sizeof(Mask) - 1))));
      mask &= mask - 1;
    }
  }
  return list + count;
}

// Writes the window of kWindow bytes at text + i whose special bytes are
// listed in [list, end), tested where kTested; gives the output's end. The
// plain bytes after the listed offset p are written at shifted + p, which
// moves on by what each substitute adds.
template <typename Blocks, bool kTested, std::size_t kWindow = Blocks::kListedBlocks * Blocks::kWidth>
[[gnu::always_inline]] inline char* WriteListedWindow(const unsigned char* text, std::size_t i,
                                                      const std::uint16_t* list, const std::uint16_t* end, char* out,
                                                      const SubstitutionTable& table, ProgressTracker& progress,
                                                      const char*& nextTest) {
  const unsigned char* const window = text + i;
  char* shifted = out;
  std::size_t from = 0;
  for (const std::uint16_t* next = list; next != end; ++next) {
    const std::size_t at = *next;
    Blocks::CopyRun(shifted, window, from, at);
    const unsigned char byte = window[at];
    Blocks::CopyEntry(shifted + at, table.output[byte]);
    if constexpr (kTested) {
      const std::size_t length = table.length[byte];
      if (shifted + at + length > nextTest) {
        nextTest = TestInRunOrSubstitute(progress, nextTest, i + at, shifted + at, length);
      }
    }
    shifted += table.growth[byte];
    from = at + 1;
  }
  Blocks::CopyRun(shifted, window, from, kWindow);
  if constexpr (kTested) {
    while (shifted + kWindow > nextTest) {
      nextTest += progress.TestAt(i + static_cast<std::size_t>(nextTest - shifted));
    }
  }
  return shifted + kWindow;
}

// Blocks provides kWidth, the type Mask of kWidth bits, kCrowded,
// Matches(block), LineFeeds(block) and Returns(block) as masks, Copy(out,
// from) of kWidth bytes and CopyEntry(out, entry) of 8; kListedBlocks, the
// blocks of a listed window (0: none), and where it is not 0, kListedFrom,
// the special bytes a block needs on average to be listed,
// Specials(block), its special bytes without the line feeds right after a
// carriage return, reading the byte before it, and CopyRun(out, source,
// from, to), which copies source[from, to) to out + from and may write
// further. Everything the loop updates is a local variable: the output's
// stores could otherwise change anything in memory.
template <typename Blocks>
char* WriteBlocks(const unsigned char* text, std::size_t size, unsigned char previous, char* out,
                  const SubstitutionTable& table, ProgressTracker& progress) {
  using Mask = typename Blocks::Mask;
  constexpr std::size_t kWidth = Blocks::kWidth;
  // A block of no bytes would never move on, and a crowded one is written
  // in whole chunks; its mask has a bit for each byte.
  static_assert(kWidth >= kCrowdedChunk && kWidth % kCrowdedChunk == 0 && kWidth <= 8 * sizeof(Mask));
  const Blocks blocks(table);
  char* const outBase = out;
  const char* nextTest = outBase + progress.NextTest();
  // Of the special bytes mask of the block at i, the line feeds right after
  // a carriage return, which are plain. Worked out for every block with a
  // special byte: a branch on it mispredicts about once a line.
  const auto plainLineFeedsOf = [&](std::size_t i, Mask mask) __attribute__((always_inline)) {
    const unsigned char* const block = text + i;
    return blocks.LineFeeds(block) & mask & ((blocks.Returns(block) << 1) | ((i ? text[i - 1] : previous) == '\r'));
  };
  // Writes the block at i; gives whether its special bytes are many enough
  // for the windows that follow to be listed.
  const auto writeBlock = [&](std::size_t i, Mask mask, Mask plainLineFeeds) __attribute__((always_inline)) {
    const unsigned char* const block = text + i;
    if (mask == 0) {
      Blocks::Copy(out, block);
      if (out + kWidth > nextTest) {
        nextTest += progress.TestAt(i + static_cast<std::size_t>(nextTest - out));
      }
      out += kWidth;
      return false;
    }
    if (Crowded<Blocks::kCrowded>(mask)) {
      for (std::size_t chunk = 0; chunk < kWidth; chunk += kCrowdedChunk) {
        char* const chunkOut = out;
        const auto chunkLineFeeds = static_cast<unsigned>((plainLineFeeds >> chunk) & 0xffff);
        out = chunkLineFeeds ? WriteChunk<Blocks, true>(block + chunk, chunkLineFeeds, out, table)
                             : WriteChunk<Blocks, false>(block + chunk, 0, out, table);
        if (out > nextTest) {
          nextTest = TestInCrowdedChunk(progress, nextTest, table, block + chunk, chunkLineFeeds, i + chunk, chunkOut);
        }
      }
      return false;
    }
    bool dense = false;
    if constexpr (Blocks::kListedBlocks > 0) dense = Crowded<Blocks::kListedFrom>(mask);
    std::size_t from = 0;
    while (mask != 0) {
      const auto at = static_cast<std::size_t>(LowestBit(mask));
      Blocks::Copy(out, block + from);
      out += at - from;
      const unsigned char byte = block[at];
      Blocks::CopyEntry(out, table.output[byte]);
      const std::size_t length = table.length[byte];
      if (out + length > nextTest) nextTest = TestInRunOrSubstitute(progress, nextTest, i + at, out, length);
      out += length;
      from = at + 1;
      mask &= mask - 1;
    }
    Blocks::Copy(out, block + from);
    if (out + (kWidth - from) > nextTest) {
      nextTest += progress.TestAt(i + from + static_cast<std::size_t>(nextTest - out));
    }
    out += kWidth - from;
    return dense;
  };
  // The block at i whose special bytes, plain line feeds included, are found.
  const auto writeBlockOf = [&](std::size_t i, Mask found) __attribute__((always_inline)) {
    if (found == 0) return writeBlock(i, 0, 0);
    const Mask plainLineFeeds = plainLineFeedsOf(i, found);
    return writeBlock(i, found & ~plainLineFeeds, plainLineFeeds);
  };
  std::size_t i = 0;
  // A run's copy reads up to a block ahead.
  while (i + 2 * kWidth <= size) {
    bool dense = false;
    while (!dense && i + 2 * kWidth <= size) {
      dense = writeBlockOf(i, blocks.Matches(text + i));
      i += kWidth;
    }
    if constexpr (Blocks::kListedBlocks > 0) {
      // In text dense with special bytes, such as code, windows of blocks
      // whose special bytes are listed first are walked in one loop each:
      // the loop's end mispredicts once a window instead of once a block.
      // A block with kListedFrom special bytes starts them; a window with
      // fewer on average, or a crowded block, ends them.
      constexpr std::size_t kBlocks = Blocks::kListedBlocks;
      constexpr std::size_t kWindow = kBlocks * kWidth;
      static_assert(kWindow <= 65536, "the list holds offsets of two bytes");
      for (; i + kWindow + kWidth <= size; i += kWindow) {
        // The block loop has walked a block at least: the window's bytes
        // have one before them.
        Mask masks[kBlocks];
        int count = 0;
        bool crowded = false;
        for (std::size_t k = 0; k < kBlocks; ++k) {
          masks[k] = blocks.Specials(text + i + k * kWidth);
          count += __builtin_popcountll(masks[k]);
          crowded |= Crowded<Blocks::kCrowded>(masks[k]);
        }
        if (crowded || count < Blocks::kListedFrom * static_cast<int>(kBlocks)) {
          for (std::size_t k = 0; k < kBlocks; ++k) writeBlockOf(i + k * kWidth, blocks.Matches(text + i + k * kWidth));
          i += kWindow;
          break;
        }
        std::uint16_t list[kWindow + 16];
        std::uint16_t* end = list;
        // Unrolled, the masks stay in registers: code gained 2 to 3%.
#pragma GCC unroll 8
        for (std::size_t k = 0; k < kBlocks; ++k) end = ListBits(masks[k], static_cast<unsigned>(k * kWidth), end);
        // Most windows' output cannot reach the tested offset: they walk
        // their list without testing.
        const std::size_t mostOutput = kWindow + static_cast<std::size_t>(count) * (kMaxSubstituteLength - 1);
        out = out + mostOutput <= nextTest
                  ? WriteListedWindow<Blocks, false>(text, i, list, end, out, table, progress, nextTest)
                  : WriteListedWindow<Blocks, true>(text, i, list, end, out, table, progress, nextTest);
      }
    }
  }
  return WriteConvertedScalar(text, i, size, i ? text[i - 1] : previous, outBase, out, table, progress);
}

}  // namespace
