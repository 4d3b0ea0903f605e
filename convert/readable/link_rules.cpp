/*
 * Decides what may become a link: it recognises the scheme, vets the target of a terminal
 * hyperlink, and finds where a URL in running text ends. ReadUrl first runs forward over the
 * characters a URL may hold, then steps back over closing punctuation. It expects text that
 * already begins with a linked scheme.
 */
#include "link_rules.h"

#include <algorithm>
#include <cstring>

#include "character_steps.h"
#include "url_punctuation.h"

namespace {

bool SameLetters(const unsigned char* text, const char* lower, std::size_t size) {
  for (std::size_t k = 0; k < size; ++k) {
    // Setting 0x20 turns ASCII capitals into small letters and leaves ':' as it is, so lower must
    // be given in small letters.
    if ((text[k] | 0x20) != static_cast<unsigned char>(lower[k])) return false;
  }
  return true;
}

bool UrlByte(unsigned char byte) {
  if ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z') return true;
  if (byte >= '0' && byte <= '9') return true;
  // NUL is ruled out first, because strchr would find the string's own terminator.
  return byte != 0 && std::strchr("-._~:/?#[]@!$&'()*+,;=%", byte) != nullptr;
}

bool Trailing(unsigned char byte) { return std::strchr(".,;:!?'", byte) != nullptr; }

}  // namespace

std::size_t LinkSchemeLength(const unsigned char* text, std::size_t size) {
  if (size >= 5 && SameLetters(text, "http:", 5)) return 4;
  if (size >= 6 && SameLetters(text, "https:", 6)) return 5;
  if (size >= 7 && SameLetters(text, "mailto:", 7)) return 6;
  return 0;
}

bool SafeLinkTarget(const unsigned char* target, std::size_t size) {
  const std::size_t scheme = LinkSchemeLength(target, size);
  if (size > kMostLink || scheme == 0) return false;
  // http: and https: with a host, as in the text.
  if (scheme != 6 && (size < scheme + 4 || target[scheme + 1] != '/' || target[scheme + 2] != '/')) return false;
  // Quotes and ampersands pass, so the target must still be escaped when written into an
  // attribute.
  return std::all_of(target, target + size, [](unsigned char byte) { return byte > 0x20 && byte < 0x7F; });
}

UrlMatch ReadUrl(const unsigned char* text, std::size_t available, bool last, CharacterSteps steps) {
  const std::size_t scheme = LinkSchemeLength(text, available);
  // After http: and https:, two slashes and a host.
  const std::size_t body = scheme == 6 ? 7 : scheme + 3;
  std::size_t end = scheme + 1;
  while (end < available && end <= kMostLink) {
    std::size_t length = 1;
    if (text[end] >= 0x80) {
      length = CharacterLength(steps, text + end, available - end);
      if (length == 0 && !last) return {UrlMatch::NeedMore, 0};
      // At the text's end a cut character takes the bytes left; a length of 0 would keep the loop
      // from advancing.
      if (length == 0) length = available - end;
      if (EndsUrl(steps, text + end, length)) break;
    } else if (!UrlByte(text[end])) {
      break;
    }
    // A character a backspace strikes over is not the URL's.
    if (end + length < available && text[end + length] == 0x08) break;
    end += length;
  }
  // Tested before asking for more, so an overlong URL is refused at once instead of being held.
  if (end > kMostLink) return {UrlMatch::None, 0};
  if (end == available && !last) return {UrlMatch::NeedMore, 0};
  if (scheme != 6 && (end < body || text[scheme + 1] != '/' || text[scheme + 2] != '/')) return {UrlMatch::None, 0};
  for (;;) {
    const unsigned char final = text[end - 1];
    if (Trailing(final)) {
      --end;
    } else if (final == ')' && std::count(text, text + end, ')') > std::count(text, text + end, '(')) {
      --end;
    } else {
      break;
    }
  }
  if (end <= body) return {UrlMatch::None, 0};
  return {UrlMatch::Url, end};
}
