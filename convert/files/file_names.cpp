#include "file_names.h"

#include <chrono>
#include <cstdio>

namespace file_system {

std::string TemporaryName(unsigned attempt) {
  static unsigned counter = 0;
  const auto clock = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  char name[24];
  std::snprintf(name, sizeof name, "tessary-%06llx.tmp", (clock * 2654435761ull + ++counter + attempt) & 0xffffffull);
  return name;
}

}  // namespace file_system
