// The system menu's "Text encoding" submenu: Detect, UTF-8 and the legacy
// charsets by family, one checked; the choice is the charset that the next
// conversions declare for legacy texts, remembered for the user.
#pragma once

#include <windows.h>

// Appends the submenu to the system menu and restores the remembered choice,
// which becomes the conversions' (app.environment.legacyCharset).
void AddTextEncodingMenu(HMENU systemMenu);

// Takes the choice that a command of the submenu names; false for any other.
bool ChooseTextEncoding(UINT command);
