/*
 * Gives the encoding tests slow, plain answers to hold the real scanner and its kernels against,
 * and random texts to try them on. Validity rests on one table of byte ranges: the counts, the
 * valid prefix and the scan verdict all go back to it. The UTF-16 reference decodes to code points
 * first and encodes them again as UTF-8. Only the prefix check calls a kernel, and it judges the
 * result by the references.
 */
#include "encoding_test_support.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "encoding_scanner.h"

namespace {

// The longest start of a well-formed multi-byte sequence at bytes[i], by
// Unicode's table of well-formed byte sequences, one range per byte; whole
// when it is one.
struct SequenceStart {
  std::size_t size = 0;
  bool whole = false;
};
SequenceStart LongestWellFormedStart(const std::string& bytes, std::size_t i) {
  struct Range {
    unsigned char low, high;
  };
  static const std::vector<std::vector<Range>> kWellFormed = {
      {{0xC2, 0xDF}, {0x80, 0xBF}},
      {{0xE0, 0xE0}, {0xA0, 0xBF}, {0x80, 0xBF}},
      {{0xE1, 0xEC}, {0x80, 0xBF}, {0x80, 0xBF}},
      {{0xED, 0xED}, {0x80, 0x9F}, {0x80, 0xBF}},
      {{0xEE, 0xEF}, {0x80, 0xBF}, {0x80, 0xBF}},
      {{0xF0, 0xF0}, {0x90, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}},
      {{0xF1, 0xF3}, {0x80, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}},
      {{0xF4, 0xF4}, {0x80, 0x8F}, {0x80, 0xBF}, {0x80, 0xBF}},
  };
  SequenceStart longest;
  // The first ranges of the rows don't overlap, so at most one row matches anything. E0 80 stops
  // at size 1, as 80 is below A0; F0 9F 98 at the end of the text gives size 3, not whole.
  for (const auto& row : kWellFormed) {
    std::size_t k = 0;
    while (k < row.size() && i + k < bytes.size() && static_cast<unsigned char>(bytes[i + k]) >= row[k].low &&
           static_cast<unsigned char>(bytes[i + k]) <= row[k].high) {
      ++k;
    }
    if (k > longest.size) longest = {k, k == row.size()};
  }
  return longest;
}

}  // namespace

// Keeps the order of kEncodingKernels and leaves out those this machine or build can't run.
std::vector<EncodingKernel> AvailableEncodingKernels() {
  std::vector<EncodingKernel> kernels;
  for (const EncodingKernel kernel : kEncodingKernels) {
    if (EncodingKernelAvailable(kernel)) kernels.push_back(kernel);
  }
  return kernels;
}

Utf8Counts ReferenceUtf8Counts(const std::string& bytes) {
  Utf8Counts counts;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    // None matched is one byte of one invalid sequence.
    const SequenceStart start = LongestWellFormedStart(bytes, i);
    ++(start.whole ? counts.sequences : counts.invalid);
    // A broken start is skipped as one invalid sequence: E2 82 41 counts one and goes on at 41,
    // while E0 80 counts two. The minimum of 1 keeps the loop moving where no row matched, as at a
    // stray 80.
    i += std::max<std::size_t>(start.size, 1);
  }
  return counts;
}

// A sequence cut off by the end of the text is left out of the prefix: 61 C3 A9 E2 82 gives 3.
std::size_t ReferenceUtf8ValidPrefix(const std::string& bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const SequenceStart start = LongestWellFormedStart(bytes, i);
    if (!start.whole) return i;
    i += start.size;
  }
  return i;
}

std::string Utf8PrefixFault(const std::string& text, EncodingKernel kernel) {
  // In a heap block of exactly its size, so that the sanitizers see a read past it.
  const auto bytes = std::make_unique<unsigned char[]>(text.size());
  text.copy(reinterpret_cast<char*>(bytes.get()), text.size());
  const Utf8Prefix prefix = ValidUtf8Prefix(bytes.get(), text.size(), kernel);
  const std::size_t valid = ReferenceUtf8ValidPrefix(text);
  const std::string taken = text.substr(0, std::min(prefix.size, text.size()));
  // Kernels other than Scalar may stop early, but by fewer than kUtf8PrefixSlack bytes; for Scalar
  // the distance isn't checked. If the prefix is longer than valid, this unsigned difference
  // wraps, but the first condition below rejects that case anyway.
  const bool close = kernel == EncodingKernel::Scalar || valid - prefix.size < kUtf8PrefixSlack;
  // A size within the valid part isn't enough: the prefix must not end inside a character, so what
  // was taken has to be valid by itself, with the same number of sequences.
  if (prefix.size <= valid && close && ReferenceUtf8Valid(taken) &&
      prefix.sequences == ReferenceUtf8Counts(taken).sequences) {
    return "";
  }
  return std::string(EncodingKernelName(kernel)) + ": prefix " + std::to_string(prefix.size) + " (" +
         std::to_string(prefix.sequences) + " sequences) of " +
         std::to_string(text.size()) + " bytes, valid up to " + std::to_string(valid);
}

// Doesn't check its argument: surrogates would be encoded like any other value, so callers replace
// them first. U+20AC takes the three-byte branch and gives E2 82 AC.
std::string Utf8OfCodePoint(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | c >> 6);
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | c >> 12);
    s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | c >> 18);
    s += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

std::string ReferenceUtf16ToUtf8(const std::string& bytes, bool bigEndian) {
  std::vector<char32_t> units;
  // Stops before an odd last byte, which becomes one U+FFFD after the loop.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(bigEndian ? first << 8 | second : second << 8 | first);
  }
  std::string text;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t u = units[i];
    const bool high = u >= 0xD800 && u <= 0xDBFF, low = u >= 0xDC00 && u <= 0xDFFF;
    if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. The low half is then skipped, or
      // it would be read again as a lone surrogate.
      text += Utf8OfCodePoint(0x10000 + (u - 0xD800) * 0x400 + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      // A lone surrogate becomes U+FFFD by itself; the unit after it is still read in its own
      // right.
      text += Utf8OfCodePoint(high || low ? 0xFFFD : u);
    }
  }
  if (bytes.size() % 2) text += Utf8OfCodePoint(0xFFFD);
  return text;
}

// A byte order mark decides before any content is looked at, even if what follows is malformed.
// The last number is the size of the text as UTF-8 without the mark for UTF-16, and otherwise the
// count of source bytes after any mark.
ScanVerdict ReferenceScan(const std::string& text) {
  for (const bool bigEndian : {false, true}) {
    if (text.starts_with(bigEndian ? "\xFE\xFF" : "\xFF\xFE"))
      return {bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le, 2,
              ReferenceUtf16ToUtf8(text.substr(2), bigEndian).size()};
  }
  if (text.starts_with("\xEF\xBB\xBF")) return {TextEncoding::Utf8, 3, text.size() - 3};
  bool high = false;
  for (const char c : text) high = high || static_cast<unsigned char>(c) >= 0x80;
  const Utf8Counts counts = ReferenceUtf8Counts(text);
  const bool nearlyUtf8 = counts.invalid * EncodingScanner::kSequencesPerInvalid <= counts.sequences;
  // Without a high byte both counts are 0 and nearlyUtf8 is true, so ASCII has to be asked first.
  const TextEncoding encoding = !high ? TextEncoding::Ascii : nearlyUtf8 ? TextEncoding::Utf8 : TextEncoding::Legacy;
  return {encoding, 0, text.size()};
}

// The pieces joined give the text again. Sizes are mostly 0 to 4 and now and then up to 99, so
// cuts fall inside characters and some pieces are empty; the position moves by what substr really
// took, which is less at the end.
std::vector<std::string> RandomPieces(const std::string& text, std::mt19937& random) {
  std::vector<std::string> pieces;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t size = random() % 8 == 0 ? random() % 100 : random() % 5;
    pieces.push_back(text.substr(at, size));
    at += pieces.back().size();
  }
  return pieces;
}

// Joins up to 11 parts, possibly none: runs of up to 79 letters, characters of two to four bytes,
// line ends and, in about one part of 16, a lone byte from 80 to FF. Most of the text is thus well
// formed, with damage at varying offsets.
std::string RandomMixedText(std::mt19937& random) {
  const char32_t characters[] = {0xE9, 0x416, 0x4E2D, 0x20AC, 0x1F600, 0x10FFFF};
  std::string text;
  const int parts = static_cast<int>(random() % 12);
  for (int i = 0; i < parts; ++i) {
    switch (random() % 4) {
      case 0:
        text += std::string(random() % 80, 'a');
        break;
      case 1:
        text += Utf8OfCodePoint(characters[random() % std::size(characters)]);
        break;
      case 2:
        if (random() % 4 == 0) text += static_cast<char>(0x80 + random() % 0x80);
        break;
      default:
        text += "\r\n";
    }
  }
  return text;
}
