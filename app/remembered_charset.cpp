// The remembered charset: docs for RegGetValueA and RegSetKeyValueA.
#include "remembered_charset.h"

#include <windows.h>

#include "charset_table.h"
#include "remembered_switches.h"

namespace {

constexpr char kValueName[] = "LegacyCharset";

}  // namespace

std::string RememberedCharset() {
  char name[64] = "";
  DWORD size = sizeof name;
  // A name too long for any charset is no charset's either.
  if (RegGetValueA(HKEY_CURRENT_USER, kSettingsKey, kValueName, RRF_RT_REG_SZ, nullptr, name, &size) != ERROR_SUCCESS)
    return "";
  const CharsetEntry* charset = FindCharset(name);
  return charset ? charset->name : "";
}

// As with the switches, a profile that cannot be written is not reported.
void RememberCharset(const std::string& charset) {
  if (charset.empty()) {
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kSettingsKey, kValueName);
    return;
  }
  RegSetKeyValueA(HKEY_CURRENT_USER, kSettingsKey, kValueName, REG_SZ, charset.c_str(),
                  static_cast<DWORD>(charset.size() + 1));
}
