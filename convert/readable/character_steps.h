// How the readable page steps over the characters of a text: one byte at a
// time, by UTF-8's lead bytes, or by the lead bytes of a multi-byte legacy
// charset, so that nothing is ever found inside a character.
#pragma once

#include <cstddef>
#include <string>

enum class CharacterSteps { Utf8, SingleByte, ShiftJis, Gbk, Gb18030, Big5, EucJp, EucKr };

// The steps of a text in UTF-8 (ASCII and UTF-16 reach the page as UTF-8),
// or in the legacy charset a page declares (as DeclaredCharset spells it).
CharacterSteps StepsOfCharset(const std::string& declaredCharset);

// Whether bytes of 0x80 and up may begin characters longer than one byte
// whose later bytes can be ASCII: these texts are walked a character at a
// time past ASCII.
inline bool StepsPerCharacter(CharacterSteps steps) {
  return steps != CharacterSteps::Utf8 && steps != CharacterSteps::SingleByte;
}

// The length of the character at text[0], given available bytes (at least
// one); 0 when more bytes are needed to tell. A byte that begins no valid
// character is one of its own.
std::size_t CharacterLength(CharacterSteps steps, const unsigned char* text, std::size_t available);
