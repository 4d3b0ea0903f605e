#include <iconv.h>

#include <cerrno>

#include "page_charset.h"
#include "page_charset_platform.h"
#include "text_encoding_utf8.h"

std::string SystemLegacyCharset() { return "windows-1252"; }

bool ProgramTextIsUtf8() { return true; }

std::u32string ProgramTextCodePoints(const std::string& text) { return DecodeUtf8(text); }

std::string EncodeInCharset(const std::u32string& points, const CharsetEntry& charset) {
  std::string text;
  const iconv_t converter = iconv_open(charset.iconvName, "UTF-8");
  for (const char32_t c : points) {
    if (c < 0x80) {
      text += static_cast<char>(c);
      continue;
    }
    char utf8[4];
    char encoded[16];
    char* in = utf8;
    std::size_t inLeft = EncodeUtf8(c, utf8);
    char* out = encoded;
    std::size_t outLeft = sizeof encoded;
    // Only an exact conversion counts: some C libraries put '*' in for what
    // the charset lacks and count it as irreversible.
    if (converter != iconv_t(-1) && iconv(converter, &in, &inLeft, &out, &outLeft) == 0) {
      text.append(encoded, out);
    } else {
      AppendCharacterReference(text, c);
    }
  }
  if (converter != iconv_t(-1)) iconv_close(converter);
  return text;
}
