// Which targets a readable page links: http://, https:// and mailto: alone,
// and where a URL in the text ends.
#pragma once

#include <cstddef>

#include "character_steps.h"

// A link's target and a URL's text are at most this long.
inline constexpr std::size_t kMostLink = 2048;

// Whether text[0, size) begins with a scheme a page may link, in any case:
// gives the scheme's length up to its ':' (4, 5 or 6), else 0.
std::size_t LinkSchemeLength(const unsigned char* text, std::size_t size);

// Whether an OSC 8 target may be linked: http:// or https:// and a host, or
// mailto:, in printable ASCII with no space, at most kMostLink bytes.
bool SafeLinkTarget(const unsigned char* target, std::size_t size);

struct UrlMatch {
  enum Kind { NeedMore, None, Url };
  Kind kind = None;
  std::size_t length = 0;
};

// The URL that begins at text[0] with a linked scheme, available bytes from
// there (last: nothing follows them), in a text of those steps: it runs over
// the characters URLs hold and those beyond ASCII that EndsUrl lets through,
// a character at a time, and does not end at a closing '.', ',', ';', ':',
// '!', '?', '\'' or an unbalanced ')', nor runs into a character a backspace
// strikes over. One longer than kMostLink, or with nothing after its
// scheme, is none.
UrlMatch ReadUrl(const unsigned char* text, std::size_t available, bool last, CharacterSteps steps);
