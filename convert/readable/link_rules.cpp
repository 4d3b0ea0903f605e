#include "link_rules.h"

#include <algorithm>
#include <cstring>

#include "character_steps.h"

namespace {

bool SameLetters(const unsigned char* text, const char* lower, std::size_t size) {
  for (std::size_t k = 0; k < size; ++k) {
    if ((text[k] | 0x20) != static_cast<unsigned char>(lower[k])) return false;
  }
  return true;
}

bool UrlByte(unsigned char byte, bool nonAscii) {
  if (byte >= 0x80) return nonAscii;
  if ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z') return true;
  if (byte >= '0' && byte <= '9') return true;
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
  return std::all_of(target, target + size, [](unsigned char byte) { return byte > 0x20 && byte < 0x7F; });
}

UrlMatch ReadUrl(const unsigned char* text, std::size_t available, bool last, bool nonAscii) {
  const std::size_t scheme = LinkSchemeLength(text, available);
  // After http: and https:, two slashes and a host.
  const std::size_t body = scheme == 6 ? 7 : scheme + 3;
  std::size_t end = scheme + 1;
  // A character a backspace strikes over is not the URL's.
  while (end < available && end <= kMostLink && UrlByte(text[end], nonAscii) &&
         (end + 1 == available || text[end + 1] != 0x08))
    ++end;
  // The character struck over may be several bytes long: the URL ends before
  // its first, where the overstrike begins.
  if (nonAscii && end + 1 < available && text[end + 1] == 0x08) {
    std::size_t start = end;
    while (start > scheme + 1 && end - start < 3 && (text[start] & 0xC0) == 0x80) --start;
    // A sequence the backspace cuts short is that character too.
    const std::size_t length = CharacterLength(CharacterSteps::Utf8, text + start, end + 1 - start);
    if (length == end + 1 - start || length == 0) end = start;
  }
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
