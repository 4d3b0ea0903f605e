/*
 * Tells how many bytes the character at a position takes, in UTF-8 or in a legacy charset.
 * StepsOfCharset turns a charset's name into a CharacterSteps value, and CharacterLength uses that
 * value to pick the measuring rule for bytes past ASCII. The rules share one convention: 0 means
 * the bytes end too early to tell, and a lead with an unfit second byte counts 1, so the byte
 * after it is read afresh. No state is kept between calls.
 */
#include "character_steps.h"

#include <algorithm>
#include <cctype>

namespace {

bool Between(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

std::string Lower(std::string name) {
  // The unsigned char parameter keeps bytes of 0x80 and up from reaching std::tolower as negative
  // values, which it does not allow.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

// A lead byte and the bytes that may follow it, as the WHATWG decoders take
// them; a follower outside the range leaves the lead a character of its own.
std::size_t LeadAndTrail(const unsigned char* text, std::size_t available, bool lead, bool (*trail)(unsigned char)) {
  if (!lead) return 1;
  if (available < 2) return 0;
  return trail(text[1]) ? 2 : 1;
}

bool ShiftJisTrail(unsigned char b) { return Between(b, 0x40, 0x7E) || Between(b, 0x80, 0xFC); }
bool GbkTrail(unsigned char b) { return Between(b, 0x40, 0x7E) || Between(b, 0x80, 0xFE); }
bool Big5Trail(unsigned char b) { return Between(b, 0x40, 0x7E) || Between(b, 0xA1, 0xFE); }
bool EucKrTrail(unsigned char b) { return Between(b, 0x41, 0xFE); }
bool EucJpTrail(unsigned char b) { return Between(b, 0xA1, 0xFE); }

std::size_t Utf8Length(const unsigned char* text, std::size_t available) {
  const unsigned char lead = text[0];
  // Bytes 0x80 to 0xC1 and from 0xF5 up begin no character and count 1.
  const std::size_t length = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
  for (std::size_t k = 1; k < length; ++k) {
    if (k == available) return 0;
    // The bytes that did fit stay together: E2 82 41 gives 2, and 41 begins the next character. E2
    // 82 with nothing after it gives 0 above.
    if ((text[k] & 0xC0) != 0x80) return k;
  }
  return length;
}

std::size_t Gb18030Length(const unsigned char* text, std::size_t available) {
  if (!Between(text[0], 0x81, 0xFE)) return 1;
  if (available < 2) return 0;
  // A digit as second byte marks the four-byte form, as in 81 30 81 30; otherwise the two-byte
  // rule of GBK decides.
  if (!Between(text[1], 0x30, 0x39)) return GbkTrail(text[1]) ? 2 : 1;
  // A third byte that cannot be one already tells.
  if (available < 4) return available == 3 && !Between(text[2], 0x81, 0xFE) ? 1 : 0;
  return Between(text[2], 0x81, 0xFE) && Between(text[3], 0x30, 0x39) ? 4 : 1;
}

std::size_t EucJpLength(const unsigned char* text, std::size_t available) {
  const unsigned char lead = text[0];
  if (lead == 0x8E || Between(lead, 0xA1, 0xFE)) return LeadAndTrail(text, available, true, EucJpTrail);
  if (lead != 0x8F) return 1;
  // With two bytes, an unfit second already decides: 8F 41 gives 1, 8F A1 gives 0. The test of
  // available comes first, so that text[1] is not read when only the lead is there.
  if (available < 3) return available < 2 || EucJpTrail(text[1]) ? 0 : 1;
  return EucJpTrail(text[1]) && EucJpTrail(text[2]) ? 3 : 1;
}

}  // namespace

CharacterSteps StepsOfCharset(const std::string& declaredCharset) {
  const std::string name = Lower(declaredCharset);
  if (name.empty() || name == "utf-8") return CharacterSteps::Utf8;
  if (name == "shift_jis") return CharacterSteps::ShiftJis;
  if (name == "gbk") return CharacterSteps::Gbk;
  if (name == "gb18030") return CharacterSteps::Gb18030;
  if (name == "big5") return CharacterSteps::Big5;
  if (name == "euc-jp") return CharacterSteps::EucJp;
  if (name == "euc-kr") return CharacterSteps::EucKr;
  // A name not listed is walked a byte at a time, so it never asks for more bytes.
  return CharacterSteps::SingleByte;
}

std::size_t CharacterLength(CharacterSteps steps, const unsigned char* text, std::size_t available) {
  const unsigned char lead = text[0];
  if (lead < 0x80) return 1;
  switch (steps) {
    case CharacterSteps::Utf8: return Utf8Length(text, available);
    case CharacterSteps::SingleByte: return 1;
    case CharacterSteps::ShiftJis:
      return LeadAndTrail(text, available, Between(lead, 0x81, 0x9F) || Between(lead, 0xE0, 0xFC), ShiftJisTrail);
    case CharacterSteps::Gbk: return LeadAndTrail(text, available, Between(lead, 0x81, 0xFE), GbkTrail);
    case CharacterSteps::Gb18030: return Gb18030Length(text, available);
    case CharacterSteps::Big5: return LeadAndTrail(text, available, Between(lead, 0x81, 0xFE), Big5Trail);
    case CharacterSteps::EucJp: return EucJpLength(text, available);
    case CharacterSteps::EucKr: return LeadAndTrail(text, available, Between(lead, 0x81, 0xFE), EucKrTrail);
  }
  return 1;
}
