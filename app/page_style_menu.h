// The system menu's "Readable page" and "Line numbers", two checked items:
// the style of the next pages and whether a readable one numbers its lines.
// A readable page uses none of the six switches, which are disabled meanwhile.
#pragma once

#include <windows.h>

// Appends the two items and restores the remembered choice, which becomes
// the conversions' (app.pageStyle, app.lineNumbers).
void AddPageStyleItems(HMENU systemMenu);

// Turns over the item that the command names; false for any other command.
bool ChoosePageStyle(UINT command);

// As the menu opens outside a conversion: Line numbers is greyed unless the
// page is readable, its check kept.
void UpdatePageStyleItems(HMENU systemMenu);

// The six switches take clicks unless a conversion holds them or the page is readable.
void EnableSwitches(bool held);
