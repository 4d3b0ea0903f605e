#include "encoding_scanner.h"

#include <cstring>

#include "utf8_code_points.h"
#include "utf8_validation.h"

namespace {

constexpr std::size_t kBlock = 32;

template <std::size_t kSize>
bool AllAscii(const unsigned char* block) {
  std::uint64_t words[kSize / 8];
  std::memcpy(words, block, kSize);
  std::uint64_t any = 0;
  for (const std::uint64_t word : words) any |= word;
  return (any & 0x8080808080808080u) == 0;
}

// Passes over well-formed two- and three-byte sequences, the letters of most
// scripts, four bytes read at a time, and counts them; stops before anything
// else, which the caller then judges. Leaves at least one byte.
std::size_t SkipShortSequences(const unsigned char* bytes, std::size_t i, std::size_t size,
                               std::uint64_t& sequences) {
  while (i + 4 <= size) {
    // The first byte lowest, on any processor; compilers make it one load.
    const std::uint32_t w = bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | std::uint32_t{bytes[i + 3]} << 24;
    if ((w & 0xC0C0F0u) == 0x8080E0u) {
      // The code point's top ten bits: neither overlong nor a surrogate.
      const std::uint32_t top = (w & 0x0F) << 6 | (w >> 8 & 0x3F);
      if (top < 0x20 || (top >= 0x360 && top < 0x380)) break;
      i += 3;
    } else if ((w & 0xC0E0u) == 0x80C0u && (w & 0x1E) != 0) {
      i += 2;
    } else {
      break;
    }
    ++sequences;
  }
  return i;
}

}  // namespace

void EncodingScanner::Scan(const char* piece, std::size_t size) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(piece);
  size_ += size;
  std::size_t i = 0;
  if (form_ == Form::Undecided) {
    while (headSize_ < 2 && i < size) head_[headSize_++] = bytes[i++];
    if (headSize_ < 2) return;
    if (head_[0] == 0xFF && head_[1] == 0xFE) {
      form_ = Form::Utf16Le;
    } else if (head_[0] == 0xFE && head_[1] == 0xFF) {
      form_ = Form::Utf16Be;
      utf16_ = Utf16Decoder(ByteOrder::BigEndian, kernel_);
    } else {
      form_ = Form::Bytes;
      ScanBytes(head_, 2);
    }
  }
  // Two bytes more: the rest of a UTF-8 BOM, and the first character after a BOM.
  for (std::size_t k = i; headSize_ < sizeof head_ && k < size; ++k) head_[headSize_++] = bytes[k];
  if (form_ != Form::Bytes) {
    utf8Size_ += utf16_.Measure(piece + i, size - i);
    return;
  }
  ScanBytes(bytes + i, size - i);
}

void EncodingScanner::ScanBytes(const unsigned char* bytes, std::size_t size) {
  if (invalid_ > kMostInvalid) return;
  std::size_t i = 0;
  // The rest of a sequence that the last piece cut. A byte that does not
  // continue it leaves it invalid and is judged afresh below.
  while (pending_ != 0 && i < size) {
    const bool continues = bytes[i] >= low_ && bytes[i] <= high_;
    low_ = 0x80;
    high_ = 0xBF;
    if (!continues) {
      ++invalid_;
      pending_ = 0;
      break;
    }
    ++i;
    if (--pending_ == 0) ++sequences_;
  }
  while (i < size) {
    const Utf8Prefix prefix = ValidUtf8Prefix(bytes + i, size - i, kernel_);
    i += prefix.size;
    sequences_ += prefix.sequences;
    anyHigh_ = anyHigh_ || prefix.sequences != 0;
    if (i + 8 <= size && AllAscii<8>(bytes + i)) {
      for (i += 8; i + kBlock <= size && AllAscii<kBlock>(bytes + i);) i += kBlock;
      while (i + 8 <= size && AllAscii<8>(bytes + i)) i += 8;
    }
    while (i < size && bytes[i] < 0x80) ++i;
    if (i == size) return;

    anyHigh_ = true;
    i = SkipShortSequences(bytes, i, size, sequences_);
    if (bytes[i] < 0x80) continue;
    // The longest well-formed start of a sequence here: a whole one, the
    // part a piece ends in, or the part that is one invalid sequence, as
    // decoders count them.
    const Utf8Lead lead = Utf8LeadOf(bytes[i]);
    const auto length = static_cast<std::size_t>(lead.length);
    std::size_t k = 1;
    while (k < length && i + k < size && bytes[i + k] >= (k == 1 ? lead.low : 0x80) &&
           bytes[i + k] <= (k == 1 ? lead.high : 0xBF)) {
      ++k;
    }
    if (k == length) {
      ++sequences_;
    } else if (length != 0 && i + k == size) {
      // Cut by the end of the piece: the next piece finishes it.
      pending_ = static_cast<int>(length - k);
      if (k == 1) {
        low_ = lead.low;
        high_ = lead.high;
      }
    } else {
      ++invalid_;
    }
    i += k;
  }
}

TextEncoding EncodingScanner::Encoding() const {
  switch (form_) {
    case Form::Undecided:
      return headSize_ == 1 && head_[0] >= 0x80 ? TextEncoding::Legacy : TextEncoding::Ascii;
    case Form::Utf16Le:
      return TextEncoding::Utf16Le;
    case Form::Utf16Be:
      return TextEncoding::Utf16Be;
    case Form::Bytes:
      break;
  }
  if (BomSize() == 3) return TextEncoding::Utf8;
  if (!anyHigh_) return TextEncoding::Ascii;
  const std::uint64_t invalid = InvalidSequences();
  const bool nearlyUtf8 = invalid <= kMostInvalid && invalid * kSequencesPerInvalid <= sequences_;
  return nearlyUtf8 ? TextEncoding::Utf8 : TextEncoding::Legacy;
}

std::uint64_t EncodingScanner::Utf8Sequences() const { return sequences_; }

std::uint64_t EncodingScanner::InvalidSequences() const {
  // A text of one byte is still undecided: a byte of 0x80 or more alone is invalid.
  if (form_ == Form::Undecided) return headSize_ == 1 && head_[0] >= 0x80 ? 1 : 0;
  return invalid_ + (pending_ != 0 ? 1 : 0);
}

bool EncodingScanner::StartsWithLineEnd() const {
  const auto lineEnd = [](unsigned char b) { return b == '\r' || b == '\n'; };
  switch (form_) {
    case Form::Utf16Le:
      return headSize_ == 4 && lineEnd(head_[2]) && head_[3] == 0;
    case Form::Utf16Be:
      return headSize_ == 4 && head_[2] == 0 && lineEnd(head_[3]);
    default:
      return headSize_ > BomSize() && lineEnd(head_[BomSize()]);
  }
}

std::size_t EncodingScanner::BomSize() const {
  if (form_ == Form::Utf16Le || form_ == Form::Utf16Be) return 2;
  const bool utf8Bom = headSize_ >= 3 && head_[0] == 0xEF && head_[1] == 0xBB && head_[2] == 0xBF;
  return utf8Bom ? 3 : 0;
}

std::uint64_t EncodingScanner::TextSize() const {
  if (form_ == Form::Utf16Le || form_ == Form::Utf16Be) return utf8Size_ + utf16_.FinishSize();
  return size_ - BomSize();
}
