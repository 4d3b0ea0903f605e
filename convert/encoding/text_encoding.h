// How a source text is encoded, decided once from all of its bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "encoding_kernels.h"
#include "text_encoding_kind.h"
#include "utf16_decoder.h"

// Sees the source's bytes piece by piece, in order, and gives the verdict
// once the last piece has been seen.
class EncodingScanner {
 public:
  // The kernel is for tests and benchmarks to choose.
  explicit EncodingScanner(EncodingKernel kernel = BestEncodingKernel())
      : kernel_(kernel), utf16_(TextEncoding::Utf16Le, kernel) {}

  void Scan(const char* piece, std::size_t size);

  // These three hold after the last piece.
  TextEncoding Encoding() const;
  // Leading bytes that are a byte-order mark, which the page does not copy.
  std::size_t BomSize() const;
  // The length of the text the pass walks: the source without its BOM, or
  // for UTF-16 the length of its UTF-8 form.
  std::uint64_t TextSize() const;

 private:
  void ScanBytes(const unsigned char* bytes, std::size_t size);

  enum class Form { Undecided, Bytes, Utf16Le, Utf16Be };
  EncodingKernel kernel_;
  Form form_ = Form::Undecided;
  unsigned char head_[3] = {};
  std::size_t headSize_ = 0;
  std::uint64_t size_ = 0;
  // UTF-8 validity, carried across pieces: the continuation bytes still
  // due and the range the next one must lie in.
  bool valid_ = true;
  int pending_ = 0;
  unsigned char low_ = 0x80, high_ = 0xBF;
  bool anyHigh_ = false;
  // For UTF-16: the length of its UTF-8 form so far.
  Utf16Decoder utf16_;
  std::uint64_t utf8Size_ = 0;
};
