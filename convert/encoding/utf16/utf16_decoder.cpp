#include "utf16_decoder.h"

#include <algorithm>
#include <cstring>

#include "utf8_code_points.h"
#include "utf16_kernels.h"

namespace {

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

std::size_t Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

template <bool kWrite>
std::size_t Emit(char32_t c, char* out) {
  if constexpr (kWrite) return EncodeUtf8(c, out);
  return Utf8Length(c);
}

// Bits that are zero in four code units of 8 bytes when all four are ASCII:
// the high byte whole and the top bit of the low byte. Built from bytes, so
// it holds whatever the machine's own byte order.
std::uint64_t AsciiUnitMask(bool bigEndian) {
  const unsigned char high = 0xFF, low = 0x80;
  const unsigned char pair[2] = {bigEndian ? high : low, bigEndian ? low : high};
  unsigned char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = pair[i % 2];
  std::uint64_t mask;
  std::memcpy(&mask, bytes, sizeof mask);
  return mask;
}

// Where the next bytes go; measuring writes nowhere.
template <bool kWrite>
char* After(char* out, std::size_t written) {
  if constexpr (kWrite) return out + written;
  return out;
}

template <bool kBigEndian>
char16_t UnitAt(const unsigned char* bytes) {
  return kBigEndian ? static_cast<char16_t>(bytes[0] << 8 | bytes[1]) : static_cast<char16_t>(bytes[1] << 8 | bytes[0]);
}

// One code unit; high holds a high surrogate waiting for its partner, 0
// when none waits.
template <bool kWrite>
std::size_t Unit(char16_t unit, char16_t& high, char* out) {
  std::size_t written = 0;
  if (high != 0) {
    const char16_t first = high;
    high = 0;
    if (IsLowSurrogate(unit)) return Emit<kWrite>(0x10000 + ((char32_t{first} - 0xD800) << 10) + (unit - 0xDC00), out);
    written = Emit<kWrite>(kReplacementCharacter, out);
  }
  if (IsHighSurrogate(unit)) {
    high = unit;
    return written;
  }
  return written + Emit<kWrite>(IsLowSurrogate(unit) ? kReplacementCharacter : unit, After<kWrite>(out, written));
}

// The whole code units of a piece. Works on a copy of the state so that the
// compiler need not reload it after every byte written.
template <bool kWrite, bool kBigEndian>
std::size_t WalkUnits(const unsigned char* piece, std::size_t size, char16_t& pendingHigh, char* out,
                      EncodingKernel kernel, std::uint64_t& kernelBytes) {
  char16_t high = pendingHigh;
  std::size_t written = 0, taken = 0;
  std::size_t i = 0;
  const std::uint64_t mask = AsciiUnitMask(kBigEndian);
  constexpr std::size_t kLowByte = kBigEndian ? 1 : 0;
  // Where the kernel takes over again: what stopped it, a surrogate or the
  // piece's end, is walked here unit by unit up to its next block.
  std::size_t kernelFrom = kernel == EncodingKernel::Scalar ? size : 0;
  while (i + 2 <= size) {
    if (high == 0 && i >= kernelFrom) {
      const Utf16Run run =
          ConvertUtf16Units(piece + i, size - i, kBigEndian, kWrite ? out + written : nullptr, kernel);
      i += run.read;
      written += run.written;
      taken += run.read;
      kernelFrom = i + kUtf16Block;
      if (i + 2 > size) break;
    }
    if (high == 0) {
      // Runs of ASCII, four units at a time, as far as the kernel's next turn.
      for (std::uint64_t word; i + 8 <= std::min(size, kernelFrom); i += 8, written += 4) {
        std::memcpy(&word, piece + i, sizeof word);
        if (word & mask) break;
        if constexpr (kWrite) {
          for (std::size_t k = 0; k < 4; ++k) out[written + k] = static_cast<char>(piece[i + 2 * k + kLowByte]);
        }
      }
      if (i + 2 > size) break;
      const char16_t unit = UnitAt<kBigEndian>(piece + i);
      if (unit < 0xD800 || unit > 0xDFFF) {
        written += Emit<kWrite>(unit, After<kWrite>(out, written));
        i += 2;
        continue;
      }
    }
    written += Unit<kWrite>(UnitAt<kBigEndian>(piece + i), high, After<kWrite>(out, written));
    i += 2;
  }
  pendingHigh = high;
  kernelBytes += taken;
  return written;
}

}  // namespace

Utf16Decoder::Utf16Decoder(ByteOrder byteOrder, EncodingKernel kernel)
    : bigEndian_(byteOrder == ByteOrder::BigEndian), kernel_(kernel) {}

template <bool kWrite>
std::size_t Utf16Decoder::Walk(const unsigned char* piece, std::size_t size, char* out) {
  std::size_t written = 0;
  if (hasOddByte_ && size > 0) {
    const unsigned char pair[2] = {oddByte_, piece[0]};
    hasOddByte_ = false;
    const char16_t unit = bigEndian_ ? UnitAt<true>(pair) : UnitAt<false>(pair);
    written = Unit<kWrite>(unit, highSurrogate_, out);
    ++piece;
    --size;
  }
  char* rest = After<kWrite>(out, written);
  written += bigEndian_ ? WalkUnits<kWrite, true>(piece, size, highSurrogate_, rest, kernel_, kernelBytes_)
                        : WalkUnits<kWrite, false>(piece, size, highSurrogate_, rest, kernel_, kernelBytes_);
  if (size % 2) {
    oddByte_ = piece[size - 1];
    hasOddByte_ = true;
  }
  return written;
}

std::size_t Utf16Decoder::Decode(const char* piece, std::size_t size, char* out) {
  return Walk<true>(reinterpret_cast<const unsigned char*>(piece), size, out);
}

std::size_t Utf16Decoder::Measure(const char* piece, std::size_t size) {
  return Walk<false>(reinterpret_cast<const unsigned char*>(piece), size, nullptr);
}

std::size_t Utf16Decoder::Finish(char* out) {
  std::size_t written = 0;
  if (highSurrogate_ != 0) written += EncodeUtf8(kReplacementCharacter, out);
  if (hasOddByte_) written += EncodeUtf8(kReplacementCharacter, out + written);
  highSurrogate_ = 0;
  hasOddByte_ = false;
  return written;
}

std::size_t Utf16Decoder::FinishSize() const {
  return (highSurrogate_ != 0 ? 3 : 0) + (hasOddByte_ ? 3 : 0);
}
