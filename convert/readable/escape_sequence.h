// The escape sequences of terminal output (ECMA-48): what one beginning with
// ESC is and how long it is.
#pragma once

#include <cstddef>

// A sequence longer than this is not one: its ESC is text.
inline constexpr std::size_t kMostSequence = 4096;

struct EscapeSequence {
  enum Kind {
    NeedMore,   // the bytes end before the sequence can be told
    NotOne,     // the ESC begins no sequence and stays text
    Sgr,        // ESC [ parameters m: text attributes
    Hyperlink,  // OSC 8: the start or, with no target, the end of a link
    Other,      // any other sequence, removed
  };
  Kind kind = NotOne;
  std::size_t length = 0;      // of the whole sequence
  std::size_t paramsFrom = 0;  // Sgr: the parameters; Hyperlink: the target
  std::size_t paramsTo = 0;
};

// The sequence at text[0], which is ESC; available bytes follow it. With
// last, the bytes are all there is.
EscapeSequence ReadEscapeSequence(const unsigned char* text, std::size_t available, bool last);
