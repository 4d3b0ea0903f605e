// How a source text is encoded, decided once from all of its bytes.
#pragma once

#include <cstddef>
#include <cstdint>

enum class TextEncoding {
  Ascii,    // no byte of 0x80 or more: the page declares nothing
  Utf8,     // a UTF-8 BOM, or valid UTF-8 holding non-ASCII bytes
  Utf16Le,  // BOM FF FE; decoded to UTF-8 for the pass
  Utf16Be,  // BOM FE FF
  Legacy,   // non-ASCII bytes that are not UTF-8: the legacy code page, kept as they are
};

// Sees the source's bytes piece by piece, in order, and gives the verdict
// once the last piece has been seen.
class EncodingScanner {
 public:
  void Scan(const char* piece, std::size_t size);

  // These three hold after the last piece.
  TextEncoding Encoding() const;
  // Leading bytes that are a byte-order mark, which the page does not copy.
  std::size_t BomSize() const;
  // The length of the text the pass walks: the source without its BOM, or
  // for UTF-16 the length of its UTF-8 form.
  std::uint64_t TextSize() const;
};
