// The substitutes of the switched-on rules, one table entry per byte value.
#pragma once

#include <array>
#include <cstdint>

#include "convert/conversion_types.h"

struct SubstitutionRule {
  char byte;
  const char* substitute;  // what the byte becomes, the byte itself included for a line end
};

struct SubstitutionTable {
  // Every entry is padded to 8 bytes so that a kernel may copy it whole.
  std::array<std::array<char, 8>, 256> output;
  std::array<std::uint8_t, 256> length;
  // The switched-on rules in rule order; count 0 when nothing is replaced.
  std::array<SubstitutionRule, 6> rules;
  int ruleCount;
};

SubstitutionTable MakeSubstitutionTable(const ConversionOptions& options);
