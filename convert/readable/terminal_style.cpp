/*
 * Turns the parameters of a terminal's style sequence into a TerminalStyle, and a TerminalStyle
 * into an opening span tag. ApplySgr first splits the text into a fixed list of parameters, then
 * walks it in order, changing the style it was given, so what a sequence leaves unmentioned stays
 * as it was. ExtendedColour shares that walk's index and moves it past the parameters it uses up.
 * The writing helpers each append at a pointer and return the new end, without checking room or
 * adding a NUL.
 */
#include "terminal_style.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// One parameter and the sub-parameters ':' joins to it.
struct Parameter {
  unsigned values[6] = {};
  std::size_t count = 0;  // values given, at least one
};

// The value a parameter of more digits than fit stops at.
constexpr unsigned kMostValue = 65535;
// Parameters past these are passed over.
constexpr std::size_t kMostParameters = 64;

struct Parameters {
  Parameter list[kMostParameters];
  std::size_t size = 0;
};

// Reads from at up to the next ';' or the end and returns that position, not the one after it. An
// empty parameter comes out as one value of 0.
std::size_t ReadParameter(const unsigned char* text, std::size_t size, std::size_t at, Parameter& parameter) {
  parameter = Parameter{};
  parameter.count = 1;
  for (; at < size && text[at] != ';'; ++at) {
    if (text[at] == ':') {
      // The count stops at the array's size, which keeps the index below in bounds.
      if (parameter.count < std::size(parameter.values)) ++parameter.count;
      continue;
    }
    unsigned& value = parameter.values[parameter.count - 1];
    // Clamping at every digit keeps the product small: at most 65535 * 10 + 9, so a long run of
    // digits cannot wrap round to a valid code.
    value = std::min(kMostValue, value * 10 + (text[at] - '0'));
  }
  return at;
}

std::uint8_t Level(unsigned value) { return static_cast<std::uint8_t>(value > 255 ? 255 : value); }

TerminalColour PaletteColour(unsigned index) { return {TerminalColour::Palette, static_cast<std::uint8_t>(index)}; }

TerminalColour RgbColour(unsigned red, unsigned green, unsigned blue) {
  return {TerminalColour::Rgb, 0, Level(red), Level(green), Level(blue)};
}

// The 256-colour table beyond the 16: a 6x6x6 cube, then 24 greys.
TerminalColour IndexedColour(unsigned index) {
  // Expects an index below 256, which ExtendedColour checks. For 208, 192 is left after the 16:
  // 192 / 36 is 5, 32 % 6 is 2 and 192 % 6 is 0, giving red 255, green 135, blue 0. The greys run
  // from 8 at 232 to 238 at 255.
  if (index < 16) return PaletteColour(index);
  if (index < 232) {
    static constexpr unsigned kLevels[6] = {0, 95, 135, 175, 215, 255};
    index -= 16;
    return RgbColour(kLevels[index / 36], kLevels[index / 6 % 6], kLevels[index % 6]);
  }
  const unsigned grey = 8 + 10 * (index - 232);
  return RgbColour(grey, grey, grey);
}

// 38 and 48: "5;n" or "2;r;g;b" in later parameters, or the same joined by
// ':' (with a colour space before r in "2::r:g:b"). Gives false where the
// colour is incomplete, leaving the colour as it was.
bool ExtendedColour(const Parameters& parameters, std::size_t& k, TerminalColour& colour) {
  const Parameter& first = parameters.list[k];
  // The ':' form lies wholly in one parameter, so k stays put and the walk goes on with the next
  // one, even after an incomplete colour.
  if (first.count > 1) {
    const unsigned* v = first.values;
    if (v[1] == 5 && first.count >= 3) {
      if (v[2] < 256) colour = IndexedColour(v[2]);
      return true;
    }
    if (v[1] == 2 && first.count >= 5) {
      // With six values the third is the colour space: "38:2::10:20:30" has its red at 3,
      // "38:2:10:20:30" at 2.
      const std::size_t from = first.count >= 6 ? 3 : 2;
      colour = RgbColour(v[from], v[from + 1], v[from + 2]);
      return true;
    }
    return false;
  }
  auto value = [&](std::size_t offset) { return parameters.list[k + offset].values[0]; };
  const std::size_t left = parameters.size - k - 1;
  if (left >= 2 && value(1) == 5) {
    // An index past 255 changes no colour, but its parameters are still used up.
    if (value(2) < 256) colour = IndexedColour(value(2));
    // Leaves k on the last parameter used, as the caller's loop adds one more: in "38;5;208;1" the
    // walk resumes at the 1, which sets bold.
    k += 2;
    return true;
  }
  if (left >= 4 && value(1) == 2) {
    colour = RgbColour(value(2), value(3), value(4));
    k += 4;
    return true;
  }
  // What follows is no colour: passed over as a whole, as terminals do.
  k = parameters.size;
  // With k at the size the caller's walk ends, so the 1 in "38;1" does not set bold.
  return false;
}

char* Put(char* out, const char* text) {
  const std::size_t size = std::strlen(text);
  std::memcpy(out, text, size);
  return out + size;
}

char* PutNumber(char* out, unsigned value) {
  // The higher digits are written first by the recursion; 0 still gives one digit.
  if (value >= 10) out = PutNumber(out, value / 10);
  *out++ = static_cast<char>('0' + value % 10);
  return out;
}

char* PutHex(char* out, const TerminalColour& colour) {
  static constexpr char kDigits[] = "0123456789abcdef";
  *out++ = '#';
  for (const std::uint8_t level : {colour.red, colour.green, colour.blue}) {
    *out++ = kDigits[level >> 4];
    *out++ = kDigits[level & 15];
  }
  return out;
}

}  // namespace

void ApplySgr(TerminalStyle& style, const unsigned char* parameters, std::size_t size) {
  Parameters read;
  std::size_t at = 0;
  // The body runs at least once, so empty text reads as a single 0 and resets the style. Stepping
  // over a ';' leads to another read even at the end of the text, so "1;" is 1 and then 0.
  do {
    at = ReadParameter(parameters, size, at, read.list[read.size]);
    ++read.size;
  } while (at++ < size && read.size < kMostParameters);
  const Parameter* list = read.list;
  for (std::size_t k = 0; k < read.size; ++k) {
    const unsigned code = list[k].values[0];
    switch (code) {
      case 0: style = TerminalStyle{}; break;
      case 1: style.bold = true; break;
      case 2: style.faint = true; break;
      case 3: style.italic = true; break;
      // 4:0 is no underline, 4:1 to 4:5 its kinds.
      case 4: style.underline = list[k].count == 1 || list[k].values[1] != 0; break;
      case 7: style.inverse = true; break;
      case 22: style.bold = style.faint = false; break;
      case 23: style.italic = false; break;
      case 24: style.underline = false; break;
      case 27: style.inverse = false; break;
      case 38: ExtendedColour(read, k, style.foreground); break;
      case 39: style.foreground = {}; break;
      case 48: ExtendedColour(read, k, style.background); break;
      case 49: style.background = {}; break;
      default:
        if (code >= 30 && code <= 37) style.foreground = PaletteColour(code - 30);
        if (code >= 40 && code <= 47) style.background = PaletteColour(code - 40);
        // The bright colours follow the first eight in the palette: 91 becomes index 9.
        if (code >= 90 && code <= 97) style.foreground = PaletteColour(code - 90 + 8);
        if (code >= 100 && code <= 107) style.background = PaletteColour(code - 100 + 8);
        break;
    }
  }
}

// Writes a span even for a plain style, then without attributes. Palette colours and text
// attributes become classes, while RGB colours have to be spelled out in a style attribute. With
// inverse, a palette foreground 1 on the default background gives class="fi b1".
char* WriteStyleStart(const TerminalStyle& style, char* out) {
  // Inverse swaps the two; a default one swapped is the theme's other colour.
  const TerminalColour& text = style.inverse ? style.background : style.foreground;
  const TerminalColour& ground = style.inverse ? style.foreground : style.background;
  out = Put(out, "<span");
  bool classes = false;
  // The first class opens the attribute and later ones add a space, so classes also tells whether
  // a closing quote is due.
  auto addClass = [&](const char* name) {
    out = Put(out, classes ? " " : " class=\"");
    classes = true;
    out = Put(out, name);
  };
  if (text.kind == TerminalColour::Palette) {
    addClass("f");
    out = PutNumber(out, text.index);
  } else if (text.kind == TerminalColour::Default && style.inverse) {
    addClass("fi");
  }
  if (ground.kind == TerminalColour::Palette) {
    addClass("b");
    out = PutNumber(out, ground.index);
  } else if (ground.kind == TerminalColour::Default && style.inverse) {
    addClass("bi");
  }
  if (style.bold) addClass("sb");
  if (style.faint) addClass("sf");
  if (style.italic) addClass("si");
  if (style.underline) addClass("su");
  if (classes) *out++ = '"';
  if (text.kind == TerminalColour::Rgb || ground.kind == TerminalColour::Rgb) {
    out = Put(out, " style=\"");
    if (text.kind == TerminalColour::Rgb) out = PutHex(Put(out, "color:"), text);
    // The ';' is needed only between two declarations, as in "color:#ff8700;background:#080808".
    if (text.kind == TerminalColour::Rgb && ground.kind == TerminalColour::Rgb) *out++ = ';';
    if (ground.kind == TerminalColour::Rgb) out = PutHex(Put(out, "background:"), ground);
    *out++ = '"';
  }
  *out++ = '>';
  return out;
}
