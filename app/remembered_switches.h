// The six switches and the page style, remembered for the user between runs
// under HKEY_CURRENT_USER\Software\Tessary: one REG_DWORD per switch, 1 on,
// 0 off, and so ReadablePage and LineNumbers.
#pragma once

#include "conversion_types.h"

inline constexpr char kSettingsKey[] = "Software\\Tessary";

// The switches as last remembered; a switch never remembered has its
// start-up default, and the page is classic, without line numbers.
ConversionOptions RememberedSwitches();

void RememberSwitches(const ConversionOptions& options);
