// What the SIMD kernels of ValidUtf8Prefix share: the loop over groups of
// 64 bytes, where a group of ASCII takes one test and any other is checked
// against the bytes before it, and the check by table lookups that the
// kernels with a byte shuffle use.
#pragma once

#include <cstddef>

#include "utf8_validation.h"

// Internal to each kernel's file: the files are compiled for different
// processors, so no function here may be shared between them.
namespace {

constexpr std::size_t kGroup = 64;

// How many of the bytes before end belong to a character that goes on past
// it, in a text that is well-formed up to end; end has 3 bytes before it.
[[gnu::always_inline]] inline std::size_t UnfinishedTail(const unsigned char* end) {
  if (end[-1] >= 0xC0) return 1;
  if (end[-2] >= 0xE0) return 2;
  if (end[-3] >= 0xF0) return 3;
  return 0;
}

// Vectors provides the type Vector of kWidth bytes, Zero(), Load(at),
// Or(a, b), AnyHigh(v), Errors(in, previous), which marks the bytes of in
// that are wrong after those of previous, AnyError(errors), LeadMarks(v),
// all bits set where v holds a byte of 0xC0 or more, SubtractBytes(a, b),
// AddByteSums(sums, v), which adds the sums of v's bytes to the wider
// lanes of sums, and Total(sums).
template <typename Vectors>
Utf8Prefix ValidPrefix(const unsigned char* text, std::size_t size) {
  using Vector = typename Vectors::Vector;
  constexpr std::size_t kCount = kGroup / Vectors::kWidth;
  Vector previous = Vectors::Zero();
  // The lead bytes of the accepted groups: one per multi-byte character.
  Vector leads = Vectors::Zero();
  bool highInLast = false;
  std::size_t i = 0;
  for (; i + kGroup <= size; i += kGroup) {
    Vector in[kCount];
    for (std::size_t k = 0; k < kCount; ++k) in[k] = Vectors::Load(text + i + k * Vectors::kWidth);
    Vector all = in[0];
    for (std::size_t k = 1; k < kCount; ++k) all = Vectors::Or(all, in[k]);
    if (!Vectors::AnyHigh(all)) {
      // ASCII cannot finish a character that the group before began.
      if (highInLast && UnfinishedTail(text + i) != 0) break;
      highInLast = false;
      previous = in[kCount - 1];
      continue;
    }
    Vector errors = Vectors::Errors(in[0], previous);
    for (std::size_t k = 1; k < kCount; ++k) errors = Vectors::Or(errors, Vectors::Errors(in[k], in[k - 1]));
    if (Vectors::AnyError(errors)) break;
    // At most kCount in each byte: the sums take them before they overflow.
    Vector count = Vectors::Zero();
    for (std::size_t k = 0; k < kCount; ++k) count = Vectors::SubtractBytes(count, Vectors::LeadMarks(in[k]));
    leads = Vectors::AddByteSums(leads, count);
    highInLast = true;
    previous = in[kCount - 1];
  }
  std::size_t end = i, sequences = Vectors::Total(leads);
  // A character the prefix's end cuts has its lead byte, and only that, in
  // the count.
  if (highInLast && UnfinishedTail(text + i) != 0) {
    end -= UnfinishedTail(text + i);
    --sequences;
  }
  return {end, sequences};
}

// The check by lookups: three shuffles of 16-entry tables, by the high and
// low nibble of the byte before and the high nibble of the byte itself,
// give bits for each error a pair of bytes can show; a bit set in all three
// is an error. A continuation after a continuation is one unless a lead two
// or three bytes back asked for it.
constexpr unsigned char kTooShort = 1 << 0;          // a lead byte, then no continuation
constexpr unsigned char kTooLong = 1 << 1;           // ASCII, then a continuation
constexpr unsigned char kOverlong3 = 1 << 2;         // E0 80..9F
constexpr unsigned char kTooLarge = 1 << 3;          // F4 90..BF, F5..FF 90..BF
constexpr unsigned char kSurrogate = 1 << 4;         // ED A0..BF
constexpr unsigned char kOverlong2 = 1 << 5;         // C0 or C1, then a continuation
constexpr unsigned char kTooLarge1000 = 1 << 6;      // F5..FF 80..8F
constexpr unsigned char kOverlong4 = 1 << 6;         // F0 80..8F
constexpr unsigned char kTwoContinuations = 1 << 7;  // a continuation after a continuation
// The errors the high nibbles decide alone.
constexpr unsigned char kByHighNibbles = kTooShort | kTooLong | kTwoContinuations;

constexpr unsigned char kFirstHigh[16] = {
    kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
    kTwoContinuations, kTwoContinuations, kTwoContinuations, kTwoContinuations,
    kTooShort | kOverlong2,
    kTooShort,
    kTooShort | kOverlong3 | kSurrogate,
    kTooShort | kTooLarge | kTooLarge1000 | kOverlong4,
};
constexpr unsigned char kLarge = kByHighNibbles | kTooLarge | kTooLarge1000;
constexpr unsigned char kFirstLow[16] = {
    kByHighNibbles | kOverlong3 | kOverlong2 | kOverlong4,
    kByHighNibbles | kOverlong2,
    kByHighNibbles,
    kByHighNibbles,
    kByHighNibbles | kTooLarge,
    kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge,
    kLarge | kSurrogate,
    kLarge, kLarge,
};
constexpr unsigned char kContinuation = kTooLong | kOverlong2 | kTwoContinuations;
constexpr unsigned char kSecondHigh[16] = {
    kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
    kContinuation | kOverlong3 | kTooLarge1000 | kOverlong4,
    kContinuation | kOverlong3 | kTooLarge,
    kContinuation | kSurrogate | kTooLarge,
    kContinuation | kSurrogate | kTooLarge,
    kTooShort, kTooShort, kTooShort, kTooShort,
};

// Ops provides the type Vector, Table(entries), Shuffle(table, indexes),
// HighNibbles(v), LowNibbles(v), Before<n>(in, previous) (in shifted by n
// bytes, previous's last ones in front), And, Or, Xor, SubtractSaturated
// and Set(byte).
template <typename Ops>
[[gnu::always_inline]] inline typename Ops::Vector LookupErrors(typename Ops::Vector in,
                                                                typename Ops::Vector previous) {
  const auto before1 = Ops::template Before<1>(in, previous);
  const auto special = Ops::And(Ops::And(Ops::Shuffle(Ops::Table(kFirstHigh), Ops::HighNibbles(before1)),
                                         Ops::Shuffle(Ops::Table(kFirstLow), Ops::LowNibbles(before1))),
                                Ops::Shuffle(Ops::Table(kSecondHigh), Ops::HighNibbles(in)));
  // 0x80 where a lead byte two or three back makes this byte its third or fourth.
  const auto third = Ops::SubtractSaturated(Ops::template Before<2>(in, previous), Ops::Set(0xE0 - 0x80));
  const auto fourth = Ops::SubtractSaturated(Ops::template Before<3>(in, previous), Ops::Set(0xF0 - 0x80));
  return Ops::Xor(special, Ops::And(Ops::Or(third, fourth), Ops::Set(0x80)));
}

}  // namespace
