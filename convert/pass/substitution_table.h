// The substitutes of the switched-on rules, one table entry per byte value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "conversion_types.h"

struct SubstitutionRule {
  char byte;
  const char* substitute;  // what the byte becomes, the byte itself included for a line end
};

// The entry of a line feed that follows a carriage return: the pair already
// has its break.
inline constexpr std::size_t kLineFeedAfterReturn = 256;

// Plain arrays, not std::array: the AVX2 kernel's file is compiled for
// another processor and must not instantiate inline library code.
struct SubstitutionTable {
  // Every entry is padded to 8 bytes so that a kernel may copy it whole.
  char output[257][8];
  std::uint8_t length[257];
  // What each entry adds to its byte, length - 1, as wide as a pointer's
  // step: a kernel moves its output on by it in one instruction.
  std::size_t growth[257];
  // The switched-on rules in rule order; count 0 when nothing is replaced.
  SubstitutionRule rules[7];
  int ruleCount;
};

SubstitutionTable MakeSubstitutionTable(const ConversionOptions& options);
