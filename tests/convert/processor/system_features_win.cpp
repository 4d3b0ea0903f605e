/*
 * Maps two of Linux's feature names to Windows' own processor queries; any other name is answered
 * no.
 */
#include "system_features.h"

#include <windows.h>

#include <string>

bool SystemListsFeature(const char* feature) {
  const std::string name = feature;
  if (name == "ssse3") return IsProcessorFeaturePresent(PF_SSSE3_INSTRUCTIONS_AVAILABLE);
  if (name == "avx2") return IsProcessorFeaturePresent(PF_AVX2_INSTRUCTIONS_AVAILABLE);
  return false;
}
