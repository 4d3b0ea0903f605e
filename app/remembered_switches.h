// The six switches, remembered for the user between runs under
// HKEY_CURRENT_USER\Software\Tessary: one REG_DWORD per switch, 1 on, 0 off.
#pragma once

#include "conversion_types.h"

inline constexpr char kSettingsKey[] = "Software\\Tessary";

// The switches as last remembered; a switch never remembered has its
// start-up default.
ConversionOptions RememberedSwitches();

void RememberSwitches(const ConversionOptions& options);
