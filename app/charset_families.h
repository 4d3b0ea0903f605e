// The legacy charsets the window offers, grouped by family and labelled as
// users know them.
#pragma once

#include <span>

struct CharsetChoice {
  const char* charset;  // its name in the charset table, which the page declares
  const char* label;
};

struct CharsetFamily {
  const char* name;  // with its access key
  std::span<const CharsetChoice> charsets;
};

// Every charset of the table but UTF-8, which belongs to no family, each once.
std::span<const CharsetFamily> CharsetFamilies();
