// The characters beyond ASCII at which a URL in a text ends: spaces, quotes,
// and the ideographic and full-width punctuation of CJK text, in UTF-8 and
// at their places in the multi-byte legacy charsets.
#pragma once

#include <cstddef>

#include "character_steps.h"

// Whether the character at character[0], of length bytes (as CharacterLength
// gives it, its first byte 0x80 or up), ends a URL. Letters, digits and
// marks of any script do not, nor do bytes that begin no valid character;
// in a single-byte charset, whose letters cannot be told from its
// punctuation here, every one does.
bool EndsUrl(CharacterSteps steps, const unsigned char* character, std::size_t length);
