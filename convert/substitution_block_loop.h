// The block loop the SSE2 and AVX2 kernels share: a block without special
// bytes is copied whole; in one with some, the plain runs between them are
// copied with whole-block stores and each substitute with one 8-byte store.
#pragma once

#include <cstddef>
#include <cstdint>

#include "convert/progress_tracker.h"
#include "convert/substitution_kernels.h"
#include "convert/substitution_table.h"

// Internal to each kernel's file: the files are compiled for different
// processors, so no function here may be shared between them.
namespace {

// Blocks provides kWidth, Matches(block) and LineFeeds(block) and
// Returns(block) as bit masks, and Copy(out, from) of kWidth bytes and
// CopyEntry(out, entry) of 8.
template <typename Blocks>
class BlockLoop {
 public:
  BlockLoop(const SubstitutionTable& table, ProgressTracker& progress, char* outBase)
      : blocks_(table), table_(table), progress_(progress), nextTest_(outBase + progress.NextTest()) {}

  // Converts whole blocks while a block and the one after it lie within
  // the piece, since a run's copy reads up to a block ahead; gives the
  // index of the first byte left for the scalar loop.
  std::size_t Run(const unsigned char* text, std::size_t size, unsigned char previous, char*& out) {
    constexpr std::size_t kWidth = Blocks::kWidth;
    std::size_t i = 0;
    for (; i + 2 * kWidth <= size; i += kWidth) {
      const unsigned char* const block = text + i;
      std::uint32_t mask = blocks_.Matches(block);
      if (mask == 0) {
        Blocks::Copy(out, block);
        if (out + kWidth > nextTest_) TestPlain(i + static_cast<std::size_t>(nextTest_ - out));
        out += kWidth;
        continue;
      }
      // A line feed right after a carriage return is a plain byte.
      if (const std::uint32_t lineFeeds = blocks_.LineFeeds(block) & mask) {
        const std::uint32_t afterReturns = (blocks_.Returns(block) << 1) | ((i ? text[i - 1] : previous) == '\r');
        mask &= ~(lineFeeds & afterReturns);
      }
      std::size_t from = 0;
      while (mask != 0) {
        const auto at = static_cast<std::size_t>(__builtin_ctz(mask));
        Blocks::Copy(out, block + from);
        out += at - from;
        const unsigned char byte = block[at];
        Blocks::CopyEntry(out, table_.output[byte]);
        const std::size_t length = table_.length[byte];
        if (out + length > nextTest_) TestInRunOrSubstitute(i + at, out, length);
        out += length;
        from = at + 1;
        mask &= mask - 1;
      }
      Blocks::Copy(out, block + from);
      if (out + (kWidth - from) > nextTest_) TestPlain(i + from + static_cast<std::size_t>(nextTest_ - out));
      out += kWidth - from;
    }
    return i;
  }

 private:
  void TestPlain(std::size_t sourceIndex) {
    progress_.TestAt(sourceIndex);
    nextTest_ += ProgressTracker::kInterval;
  }

  // The tested offset lies in the run before the source byte at special,
  // whose substitute of length bytes starts at out, or in that substitute.
  [[gnu::noinline]] void TestInRunOrSubstitute(std::size_t special, const char* out, std::size_t length) {
    if (nextTest_ < out) TestPlain(special - static_cast<std::size_t>(out - nextTest_));
    if (out + length <= nextTest_) return;
    if (out + length - 1 == nextTest_) {
      progress_.TestAt(special);
    } else {
      progress_.Skip();
    }
    nextTest_ += ProgressTracker::kInterval;
  }

  const Blocks blocks_;
  const SubstitutionTable& table_;
  ProgressTracker& progress_;
  // Where in the output the next tested offset falls.
  const char* nextTest_;
};

template <typename Blocks>
char* WriteBlocks(const unsigned char* text, std::size_t size, unsigned char previous, char* out,
                  const SubstitutionTable& table, ProgressTracker& progress) {
  char* const outBase = out;
  BlockLoop<Blocks> loop(table, progress, outBase);
  const std::size_t done = loop.Run(text, size, previous, out);
  return WriteConvertedScalar(text, done, size, done ? text[done - 1] : previous, outBase, out, table, progress);
}

}  // namespace
