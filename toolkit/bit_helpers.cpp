/*
 * Mask arithmetic for style words; the clearing helper relies on the test.
 */
#include "bit_helpers.h"

bool AllBitsSet(DWORD value, DWORD bits) { return (value | bits) == value; }

bool ClearBitsIfAllSet(DWORD& value, DWORD bits) {
  const bool allSet = AllBitsSet(value, bits);
  // XOR clears exactly these bits because all are known to be set.
  if (allSet) value ^= bits;
  return allSet;
}
