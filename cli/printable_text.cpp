#include "printable_text.h"

std::string Printable(const std::string& text) {
  if (text.empty()) return "''";
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      shown.append("\\x").append(1, kHexDigits[byte >> 4]).append(1, kHexDigits[byte & 0xF]);
    } else {
      shown += c;
    }
  }
  return shown;
}
