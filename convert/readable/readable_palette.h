// The colours of a readable page in its light and its dark theme: the
// text, its background, links, line numbers and the 16 terminal colours,
// each of these with a contrast of at least 4.5:1 against the background.
#pragma once

struct ReadableTheme {
  const char* text;
  const char* background;
  const char* link;
  const char* lineNumber;
  const char* terminal[16];  // black, red, green, yellow, blue, magenta, cyan, white, then the bright ones
};

extern const ReadableTheme kLightTheme;
extern const ReadableTheme kDarkTheme;
