// Tests and clears groups of bits in 32-bit style and flag words.
#pragma once

#include <windows.h>

// True when every bit of bits is set in value; no bits at all counts as set.
bool AllBitsSet(DWORD value, DWORD bits);

// Clears bits in value only when all of them are set; returns whether they were.
bool ClearBitsIfAllSet(DWORD& value, DWORD bits);
