/*
 * Works out a text's encoding while its pieces stream past. The first two bytes settle whether it
 * is UTF-16; if not, every byte runs through a UTF-8 check whose state carries over from piece to
 * piece. The getters combine that state into a verdict, so they hold only after the last piece.
 */
#include "convert/text_encoding.h"

#include <algorithm>
#include <cstring>

#include "convert/text_encoding_utf8.h"

namespace {

constexpr std::size_t kBlock = 32;

// Ors the four words together so that one test of the top bits covers all 32 bytes.
bool AllAscii(const unsigned char* block) {
  std::uint64_t words[kBlock / 8];
  std::memcpy(words, block, kBlock);
  return ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080u) == 0;
}

}  // namespace

void EncodingScanner::Scan(const char* piece, std::size_t size) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(piece);
  size_ += size;
  std::size_t i = 0;
  // The first piece may hold a single byte, so head_ collects the two bytes across calls before
  // the form is chosen.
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
      // These two bytes may come from an earlier piece, so they are checked from head_ and not
      // from the current piece.
      ScanBytes(head_, 2);
    }
  }
  if (form_ != Form::Bytes) {
    utf8Size_ += utf16_.Measure(piece + i, size - i);
    return;
  }
  // The third byte is kept only to recognise a UTF-8 mark. The index stays put because the byte
  // has yet to be scanned.
  if (headSize_ == 2 && i < size) head_[headSize_++] = bytes[i];
  ScanBytes(bytes + i, size - i);
}

void EncodingScanner::ScanBytes(const unsigned char* bytes, std::size_t size) {
  std::size_t i = 0;
  // Past the first error there is nothing more to learn: a byte of 0x80 or
  // more has been seen.
  while (valid_ && i < size) {
    // Blocks are skipped only between characters: inside a sequence an ASCII byte is an error and
    // has to be seen.
    if (pending_ == 0 && i + kBlock <= size && AllAscii(bytes + i)) {
      i += kBlock;
      continue;
    }
    for (const std::size_t end = std::min(size, i + kBlock); i < end; ++i) {
      const unsigned char b = bytes[i];
      if (pending_ == 0) {
        if (b < 0x80) continue;
        anyHigh_ = true;
        const Utf8Lead lead = Utf8LeadOf(b);
        pending_ = lead.length - 1;
        // The lead byte may narrow the range of the second byte; later ones take the full 0x80 to
        // 0xBF. For E2 82 AC, pending_ goes from 2 to 1 to 0.
        low_ = lead.low;
        high_ = lead.high;
        if (lead.length == 0) {
          valid_ = false;
          return;
        }
      } else if (b < low_ || b > high_) {
        valid_ = false;
        return;
      } else {
        --pending_;
        low_ = 0x80;
        high_ = 0xBF;
      }
    }
  }
}

TextEncoding EncodingScanner::Encoding() const {
  switch (form_) {
    case Form::Undecided:
      // A one-byte text never reaches ScanBytes. A lone byte of 0x80 or more cannot be complete
      // UTF-8.
      return headSize_ == 1 && head_[0] >= 0x80 ? TextEncoding::Legacy : TextEncoding::Ascii;
    case Form::Utf16Le:
      return TextEncoding::Utf16Le;
    case Form::Utf16Be:
      return TextEncoding::Utf16Be;
    case Form::Bytes:
      break;
  }
  // A UTF-8 mark decides even if invalid bytes follow. Without one, a sequence cut off by the end
  // of the text leaves pending_ above 0 and makes it Legacy.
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
