#include "escape_sequence.h"

#include <algorithm>

namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kBell = 0x07;

bool Between(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

EscapeSequence Ends(EscapeSequence::Kind kind, std::size_t length) { return {kind, length, 0, 0}; }

// Where the bytes ran out: more may tell, unless they are all there is or
// the sequence is already too long.
EscapeSequence RanOut(std::size_t available, bool last) {
  return Ends(last || available >= kMostSequence ? EscapeSequence::NotOne : EscapeSequence::NeedMore, 0);
}

// ESC [ parameters intermediates final.
EscapeSequence ReadControlSequence(const unsigned char* text, std::size_t available, bool last) {
  const std::size_t limit = std::min(available, kMostSequence);
  std::size_t at = 2;
  bool plainParameters = true;  // digits, ';' and ':' alone
  while (at < limit && Between(text[at], 0x30, 0x3F)) {
    plainParameters = plainParameters && text[at] <= ';';
    ++at;
  }
  const std::size_t paramsTo = at;
  while (at < limit && Between(text[at], 0x20, 0x2F)) ++at;
  if (at == limit) return RanOut(available, last);
  if (!Between(text[at], 0x40, 0x7E)) return Ends(EscapeSequence::NotOne, 0);
  if (text[at] == 'm' && at == paramsTo && plainParameters) return {EscapeSequence::Sgr, at + 1, 2, paramsTo};
  return Ends(EscapeSequence::Other, at + 1);
}

// A control string (OSC, DCS, SOS, PM, APC) up to its string terminator
// ESC \, or BEL for OSC as terminals take it.
EscapeSequence ReadControlString(const unsigned char* text, std::size_t available, bool last) {
  const bool osc = text[1] == ']';
  const std::size_t limit = std::min(available, kMostSequence);
  for (std::size_t at = 2; at < limit; ++at) {
    const unsigned char byte = text[at];
    std::size_t end = 0;
    if (byte == kBell && osc) {
      end = at + 1;
    } else if (byte == kEscape) {
      if (at + 1 == limit) break;
      if (text[at + 1] != '\\') return Ends(EscapeSequence::NotOne, 0);
      end = at + 2;
    } else if (byte < 0x20) {
      return Ends(EscapeSequence::NotOne, 0);
    } else {
      continue;
    }
    // OSC 8 ; parameters ; target
    if (osc && at >= 4 && text[2] == '8' && text[3] == ';') {
      const unsigned char* target = std::find(text + 4, text + at, ';');
      if (target != text + at) return {EscapeSequence::Hyperlink, end, std::size_t(target - text) + 1, at};
    }
    return Ends(EscapeSequence::Other, end);
  }
  return RanOut(available, last);
}

}  // namespace

EscapeSequence ReadEscapeSequence(const unsigned char* text, std::size_t available, bool last) {
  if (available < 2) return RanOut(available, last);
  const unsigned char second = text[1];
  if (second == '[') return ReadControlSequence(text, available, last);
  if (second == ']' || second == 'P' || second == 'X' || second == '^' || second == '_')
    return ReadControlString(text, available, last);
  // ESC intermediates final: character set designations and the like.
  std::size_t at = 1;
  while (at < available && at < kMostSequence && Between(text[at], 0x20, 0x2F)) ++at;
  if (at == available || at == kMostSequence) return RanOut(available, last);
  if (!Between(text[at], 0x30, 0x7E)) return Ends(EscapeSequence::NotOne, 0);
  return Ends(EscapeSequence::Other, at + 1);
}
