// UTF-16 to UTF-8, piece by piece.
#pragma once

#include <cstddef>
#include <cstdint>

#include "encoding_kernels.h"

// The order of the two bytes of a code unit.
enum class ByteOrder { LittleEndian, BigEndian };

class Utf16Decoder {
 public:
  explicit Utf16Decoder(ByteOrder byteOrder, EncodingKernel kernel = BestEncodingKernel());

  // What decoding a piece of size bytes, and Finish, may write: 3 bytes a
  // unit, 6 for a unit the piece before began and a surrogate it left
  // alone, and the kernels' stores of whole registers past their output.
  static constexpr std::size_t OutputRoom(std::size_t size) { return size / 2 * 3 + 16; }

  // Decodes the next piece (the BOM already left out) into out; gives the
  // bytes written. A piece may end inside a code unit or a surrogate pair.
  std::size_t Decode(const char* piece, std::size_t size, char* out);
  // After the last piece: what a trailing odd byte or lone surrogate becomes.
  std::size_t Finish(char* out);

  // The same walk without the output: the bytes Decode would write, and
  // Finish after it.
  std::size_t Measure(const char* piece, std::size_t size);
  std::size_t FinishSize() const;

  // The bytes of the pieces that the kernel took, Decode's and Measure's
  // together; the decoder's own loop took the rest.
  std::uint64_t KernelBytes() const { return kernelBytes_; }

 private:
  template <bool kWrite>
  std::size_t Walk(const unsigned char* piece, std::size_t size, char* out);

  bool bigEndian_;
  EncodingKernel kernel_;
  bool hasOddByte_ = false;
  unsigned char oddByte_ = 0;
  char16_t highSurrogate_ = 0;  // 0: none pending
  std::uint64_t kernelBytes_ = 0;
};
