#include "printable_text.h"

#include "utf8_code_points.h"

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendEscaped(std::string& shown, const char* prefix, unsigned char value) {
  shown.append(prefix).append(1, kHexDigits[value >> 4]).append(1, kHexDigits[value & 0xF]);
}

// The length of the well-formed UTF-8 character at text[at], 0 when none
// starts there.
std::size_t Utf8CharacterAt(const std::string& text, std::size_t at) {
  const Utf8Lead lead = Utf8LeadOf(static_cast<unsigned char>(text[at]));
  const auto length = static_cast<std::size_t>(lead.length);
  if (length == 0 || at + length > text.size()) return 0;
  const auto second = static_cast<unsigned char>(text[at + 1]);
  if (second < lead.low || second > lead.high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
  return length;
}

}  // namespace

std::string Printable(const std::string& text) {
  if (text.empty()) return "''";
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F) {
      AppendEscaped(shown, "\\x", byte);
      ++at;
      continue;
    }
    const std::size_t length = byte < 0x80 ? 1 : Utf8CharacterAt(text, at);
    if (length == 0) {
      // A byte of no character: in 0x80 to 0x9F a terminal may take it for a C1 control.
      if (byte <= 0x9F) {
        AppendEscaped(shown, "\\x", byte);
      } else {
        shown += text[at];
      }
      ++at;
    } else if (byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) <= 0x9F) {
      AppendEscaped(shown, "\\u00", static_cast<unsigned char>(text[at + 1]));  // U+0080 to U+009F
      at += 2;
    } else {
      shown.append(text, at, length);
      at += length;
    }
  }
  return shown;
}
