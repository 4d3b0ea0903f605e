// What each byte beyond ASCII is in the single-byte charsets of the table,
// as browsers decode them.
#pragma once

struct SingleByteTable {
  const char* charset;  // its name in charset_table
  char16_t points[128];  // of bytes 0x80 to 0xFF; 0xFFFD for a byte that is none
};

// Nothing for a charset of more than one byte a character.
const SingleByteTable* SingleByteTableOf(const char* charset);
