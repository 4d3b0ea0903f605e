// How a source text is encoded, decided once from all of its bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "encoding_kernels.h"
#include "text_encoding.h"
#include "utf16_decoder.h"

// Sees the source's bytes piece by piece, in order, and gives the verdict
// once the last piece has been seen.
class EncodingScanner {
 public:
  // A text of UTF-8 holding a few invalid sequences, at most one per this
  // many well-formed multi-byte ones, is UTF-8 still: a stray byte in it
  // shows as U+FFFD, and the rest reads right. Legacy texts hold far fewer:
  // at most 4 well-formed ones per invalid one in 32 bytes of real texts,
  // fewer than 1 in a kilobyte.
  static constexpr std::uint64_t kSequencesPerInvalid = 16;
  // A few: past this many invalid sequences a text is a legacy one,
  // whatever follows, and the scan has nothing more to learn.
  static constexpr std::uint64_t kMostInvalid = 65536;

  // The kernel is for tests and benchmarks to choose.
  explicit EncodingScanner(EncodingKernel kernel = BestEncodingKernel())
      : kernel_(kernel), utf16_(ByteOrder::LittleEndian, kernel) {}

  void Scan(const char* piece, std::size_t size);

  // These hold after the last piece.
  TextEncoding Encoding() const;
  // Of bytes that are not UTF-16: the well-formed sequences of two to four
  // bytes, and the invalid ones, each one U+FFFD to a UTF-8 decoder (an
  // unfinished sequence at the end is one). Counting stops in the piece
  // where the invalid ones pass kMostInvalid.
  std::uint64_t Utf8Sequences() const;
  std::uint64_t InvalidSequences() const;
  // Leading bytes that are a byte-order mark, which the page does not copy.
  std::size_t BomSize() const;
  // Whether the text after the BOM begins with a carriage return or a line feed.
  bool StartsWithLineEnd() const;
  // The length of the text the pass walks: the source without its BOM, or
  // for UTF-16 the length of its UTF-8 form.
  std::uint64_t TextSize() const;

 private:
  void ScanBytes(const unsigned char* bytes, std::size_t size);

  enum class Form { Undecided, Bytes, Utf16Le, Utf16Be };
  EncodingKernel kernel_;
  Form form_ = Form::Undecided;
  unsigned char head_[4] = {};
  std::size_t headSize_ = 0;
  std::uint64_t size_ = 0;
  // UTF-8, carried across pieces: the continuation bytes still due and the
  // range the next one must lie in.
  std::uint64_t sequences_ = 0;
  std::uint64_t invalid_ = 0;
  int pending_ = 0;
  unsigned char low_ = 0x80, high_ = 0xBF;
  bool anyHigh_ = false;
  // For UTF-16: the length of its UTF-8 form so far.
  Utf16Decoder utf16_;
  std::uint64_t utf8Size_ = 0;
};
