#include "text_encoding.h"

#include <cstring>

#include "text_encoding_utf8.h"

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
// scripts, four bytes read at a time; stops before anything else, which the
// caller then judges. Leaves at least one byte.
std::size_t SkipShortSequences(const unsigned char* bytes, std::size_t i, std::size_t size) {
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
      utf16_ = Utf16Decoder(TextEncoding::Utf16Be);
    } else {
      form_ = Form::Bytes;
      ScanBytes(head_, 2);
    }
  }
  if (form_ != Form::Bytes) {
    utf8Size_ += utf16_.Measure(piece + i, size - i);
    return;
  }
  if (headSize_ == 2 && i < size) head_[headSize_++] = bytes[i];
  ScanBytes(bytes + i, size - i);
}

void EncodingScanner::ScanBytes(const unsigned char* bytes, std::size_t size) {
  // Past the first error there is nothing more to learn: a byte of 0x80 or
  // more has been seen.
  if (!valid_) return;
  std::size_t i = 0;
  // The rest of a sequence that the last piece cut.
  for (; pending_ != 0 && i < size; ++i, --pending_) {
    if (bytes[i] < low_ || bytes[i] > high_) {
      valid_ = false;
      return;
    }
    low_ = 0x80;
    high_ = 0xBF;
  }
  while (i < size) {
    if (i + 8 <= size && AllAscii<8>(bytes + i)) {
      for (i += 8; i + kBlock <= size && AllAscii<kBlock>(bytes + i);) i += kBlock;
      while (i + 8 <= size && AllAscii<8>(bytes + i)) i += 8;
    }
    while (i < size && bytes[i] < 0x80) ++i;
    if (i == size) return;

    anyHigh_ = true;
    i = SkipShortSequences(bytes, i, size);
    if (bytes[i] < 0x80) continue;
    const Utf8Lead lead = Utf8LeadOf(bytes[i]);
    const auto length = static_cast<std::size_t>(lead.length);
    if (length == 0 || (i + 1 < size && (bytes[i + 1] < lead.low || bytes[i + 1] > lead.high))) {
      valid_ = false;
      return;
    }
    if (i + length > size) {
      // Cut by the end of the piece: the next piece finishes it.
      for (std::size_t k = i + 2; k < size; ++k) {
        if ((bytes[k] & 0xC0) != 0x80) {
          valid_ = false;
          return;
        }
      }
      pending_ = static_cast<int>(i + length - size);
      if (size - i == 1) {
        low_ = lead.low;
        high_ = lead.high;
      }
      return;
    }
    for (std::size_t k = 2; k < length; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) {
        valid_ = false;
        return;
      }
    }
    i += length;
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
  if (BomSize() == 3 || (anyHigh_ && valid_ && pending_ == 0)) return TextEncoding::Utf8;
  return anyHigh_ ? TextEncoding::Legacy : TextEncoding::Ascii;
}

std::size_t EncodingScanner::BomSize() const {
  if (form_ == Form::Utf16Le || form_ == Form::Utf16Be) return 2;
  const bool utf8Bom = headSize_ == 3 && head_[0] == 0xEF && head_[1] == 0xBB && head_[2] == 0xBF;
  return utf8Bom ? 3 : 0;
}

std::uint64_t EncodingScanner::TextSize() const {
  if (form_ == Form::Utf16Le || form_ == Form::Utf16Be) return utf8Size_ + utf16_.FinishSize();
  return size_ - BomSize();
}
