// The text attributes of terminal output as SGR sequences set them, and the
// element that shows them.
#pragma once

#include <cstddef>
#include <cstdint>

struct TerminalColour {
  enum Kind : std::uint8_t { Default, Palette, Rgb };
  Kind kind = Default;
  std::uint8_t index = 0;  // Palette: 0 to 15, drawn from the page's theme
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const TerminalColour&) const = default;
};

struct TerminalStyle {
  TerminalColour foreground, background;
  bool bold = false, faint = false, italic = false, underline = false, inverse = false;
  bool operator==(const TerminalStyle&) const = default;
  bool Plain() const { return *this == TerminalStyle{}; }
};

// Applies the parameters of one SGR sequence (digits, ';' and ':'; empty
// ones are 0): reset, bold, faint, italic, underline, inverse and their
// ends, the 16 colours, 256 colours and 24-bit colours. Others are passed
// over.
void ApplySgr(TerminalStyle& style, const unsigned char* parameters, std::size_t size);

// The longest element WriteStyleStart writes.
inline constexpr std::size_t kMostStyleStart = 96;

// Writes the element that shows a style other than the plain one; gives
// the end of what it wrote.
char* WriteStyleStart(const TerminalStyle& style, char* out);
