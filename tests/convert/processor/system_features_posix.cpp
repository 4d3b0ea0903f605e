/*
 * Looks for the feature as a whole word in the first flags line of /proc/cpuinfo; a file that
 * cannot be read lists nothing.
 */
#include "system_features.h"

#include <fstream>
#include <sstream>
#include <string>

bool SystemListsFeature(const char* feature) {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("flags", 0) != 0) continue;
    std::istringstream flags(line.substr(line.find(':') + 1));
    for (std::string flag; flags >> flag;) {
      if (flag == feature) return true;
    }
    return false;
  }
  return false;
}
