// The remembered switches: docs for RegQueryValueExA and RegSetValueExA.
#include "remembered_switches.h"

#include <windows.h>

namespace {

struct SwitchValue {
  const char* name;
  bool ConversionOptions::*field;
};

constexpr char kReadablePage[] = "ReadablePage";

constexpr SwitchValue kValues[] = {
    {"UsePreTag", &ConversionOptions::usePreTag},
    {"InsertBrTags", &ConversionOptions::insertBrTags},
    {"ReplaceSpaces", &ConversionOptions::replaceSpaces},
    {"ReplaceAngleBrackets", &ConversionOptions::replaceAngleBrackets},
    {"ReplaceQuotes", &ConversionOptions::replaceQuotes},
    {"ReplaceAmpersands", &ConversionOptions::replaceAmpersands},
    {"LineNumbers", &ConversionOptions::lineNumbers},
};

// The number stored under that name; false where there is none.
bool ReadNumber(HKEY key, const char* name, DWORD& data) {
  DWORD type = 0, size = sizeof data;
  // Anything but a number leaves the default.
  return RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) == ERROR_SUCCESS &&
         type == REG_DWORD;
}

void WriteNumber(HKEY key, const char* name, bool on) {
  const DWORD data = on ? 1 : 0;
  RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
}

}  // namespace

ConversionOptions RememberedSwitches() {
  ConversionOptions options = kStartupOptions;
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return options;
  DWORD data = 0;
  for (const SwitchValue& value : kValues)
    if (ReadNumber(key, value.name, data)) options.*value.field = data != 0;
  if (ReadNumber(key, kReadablePage, data)) options.style = data ? PageStyle::Readable : PageStyle::Classic;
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
  for (const SwitchValue& value : kValues) WriteNumber(key, value.name, options.*value.field);
  WriteNumber(key, kReadablePage, options.style == PageStyle::Readable);
  RegCloseKey(key);
}
