// The remembered switches: docs for RegQueryValueExA and RegSetValueExA.
#include "remembered_switches.h"

#include <windows.h>

namespace {

struct SwitchValue {
  const char* name;
  bool ConversionOptions::*field;
};

constexpr SwitchValue kValues[] = {
    {"UsePreTag", &ConversionOptions::usePreTag},
    {"InsertBrTags", &ConversionOptions::insertBrTags},
    {"ReplaceSpaces", &ConversionOptions::replaceSpaces},
    {"ReplaceAngleBrackets", &ConversionOptions::replaceAngleBrackets},
    {"ReplaceQuotes", &ConversionOptions::replaceQuotes},
    {"ReplaceAmpersands", &ConversionOptions::replaceAmpersands},
};

}  // namespace

ConversionOptions RememberedSwitches() {
  ConversionOptions options = kStartupOptions;
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return options;
  for (const SwitchValue& value : kValues) {
    DWORD type = 0, data = 0, size = sizeof data;
    // Anything but a number leaves the default.
    if (RegQueryValueExA(key, value.name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) == ERROR_SUCCESS &&
        type == REG_DWORD)
      options.*value.field = data != 0;
  }
  RegCloseKey(key);
  return options;
}

// Remembering is a convenience: where the profile cannot be written, the
// next run starts from the defaults and nothing is reported.
void RememberSwitches(const ConversionOptions& options) {
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return;
  for (const SwitchValue& value : kValues) {
    const DWORD data = options.*value.field ? 1 : 0;
    RegSetValueExA(key, value.name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
  }
  RegCloseKey(key);
}
