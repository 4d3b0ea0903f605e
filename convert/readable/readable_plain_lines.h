// The loop of the readable writer's plain lines, for the build of each
// kernel: the portable build calls the kernel, the AVX2 build has it
// inline. It calls nothing inline of the writer's, whose copies in the AVX2
// build could then run elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "readable_writer.h"

// Lines of nothing but text, escaped bytes and line ends, from the start of
// a line whose anchor is written, start the page before it. Each line feed
// or escaped byte ends a run and is followed by what it writes, from a
// table and with no branch on which it was; a line feed writes the next
// line's anchor at once. The lines end at the last line feed before a stop
// of any other kind, and the page goes back to it. Gives where the lines
// written end.
template <typename Find>
std::size_t ReadableWriter::PlainLinesWith(std::size_t from, std::size_t blocks, char* start, Find find) {
  alignas(32) static constexpr char kEscapes[3][32] = {"&amp;", "&gt;", "&lt;"};
  // By the low four bits of '&', '>', '<' and '\n'.
  const char* parts[16] = {};
  unsigned char lengths[16] = {};
  parts['&' & 15] = kEscapes[0], lengths['&' & 15] = 5;
  parts['>' & 15] = kEscapes[1], lengths['>' & 15] = 4;
  parts['<' & 15] = kEscapes[2], lengths['<' & 15] = 4;
  std::size_t anchorLength = 0;
  auto lineFeedPart = [&] {
    anchor_[anchorFrom_ - 1] = '\n';
    parts['\n' & 15] = anchor_ + anchorFrom_ - 1;
    anchorLength = kAnchorEnd - anchorFrom_;
    lengths['\n' & 15] = static_cast<unsigned char>(anchorLength + 1);
  };
  lineFeedPart();
  char* out = out_;
  char* lineOut = start;  // the page as it was after the last line feed
  std::size_t lineEnd = from;
  // The page after each event of a block.
  char* afterEvent[kSpecialByteBlock];
  const unsigned char* run = text_ + from;
  std::uint64_t skip = ~std::uint64_t{0} << (from % kSpecialByteBlock);
  std::uint64_t returnBefore = 0;  // whether the block before ended with a carriage return before a line feed
  std::size_t index = from / kSpecialByteBlock;
  std::uint64_t* const escapes = escapes_.data();
  SpecialBytes found;
  for (; index < blocks; ++index, skip = ~std::uint64_t{0}) {
    // Whole blocks only: the scan needs no padding.
    const unsigned char* block = text_ + index * kSpecialByteBlock;
    found = find(block, index == 0 ? 0 : block[-1], highBytes_);
    escapes[index] = found.escapes;
    if (((found.stops | found.escapes) & skip) == 0) continue;
    const std::uint64_t pairedReturns =
        found.returns & (found.lineFeeds >> 1 | std::uint64_t{block[kSpecialByteBlock] == '\n'} << 63);
    // Up to the first stop of another kind, where the lines end. A colon
    // that ends no linked scheme is text.
    std::uint64_t other = found.stops & ~found.lineFeeds & ~pairedReturns & skip;
    std::uint64_t textColons = 0;
    while (other != 0) {
      const std::size_t bit = static_cast<std::size_t>(__builtin_ctzll(other));
      if (block[bit] != ':') break;
      // The colon's line begins after the last line feed before it.
      const std::uint64_t lineFeedsBefore = found.lineFeeds & skip & ((std::uint64_t{1} << bit) - 1);
      const std::size_t lineStart =
          lineFeedsBefore == 0 ? lineEnd
                               : index * kSpecialByteBlock + 64 - static_cast<std::size_t>(__builtin_clzll(lineFeedsBefore));
      if (!linkOpen_ && SchemeStart(text_, lineStart, index * kSpecialByteBlock + bit, false) != kNoScheme) break;
      textColons |= other & (0 - other);
      other &= other - 1;
    }
    const std::uint64_t before = skip & (other == 0 ? ~std::uint64_t{0} : (other & (0 - other)) - 1);
    // A carriage return before a line feed is left in the run, and taken
    // off it at the line feed; one at a block's end, at the next block's
    // first.
    std::uint64_t events = ((found.stops & ~found.returns & ~textColons) | found.escapes) & before;
    const std::uint64_t afterReturns = pairedReturns << 1 | returnBefore;
    returnBefore = pairedReturns >> 63;
    while (events != 0) {
      const std::size_t bit = static_cast<std::size_t>(__builtin_ctzll(events));
      const unsigned char* at = block + bit;
      events &= events - 1;
      const auto length = static_cast<std::size_t>(at - run);
      std::memcpy(out, run, 32);
      if (length > 32) std::memcpy(out + 32, run + 32, length - 32);
      out += length - (afterReturns >> bit & 1);
      const unsigned which = *at & 15;
      char& digit = anchor_[kDigitsEnd - 1];
      digit = static_cast<char>(digit + (which == ('\n' & 15)));
      if (digit > '9') {
        digit = '9';
        NextLineNumber();
        lineFeedPart();
      }
      std::memcpy(out, parts[which], 32);
      out += lengths[which];
      afterEvent[bit] = out;
      run = at + 1;
    }
    const std::uint64_t lineFeeds = found.lineFeeds & before;
    if (lineFeeds != 0) {
      // The last line feed's anchor is the one its digits make now.
      const unsigned last = 63 - static_cast<unsigned>(__builtin_clzll(lineFeeds));
      lineOut = afterEvent[last] - anchorLength;
      lineEnd = index * kSpecialByteBlock + last + 1;
    }
    if (other != 0) break;
  }
  if (index < blocks) {
    stops_ = found.stops;
    scanned_ = index;
  }
  out_ = lineOut;
  lineStarted_ = false;
  return lineEnd;
}
