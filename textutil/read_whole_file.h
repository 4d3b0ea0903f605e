// Reading a whole file into a byte string.
#pragma once

#include <string>

// Replaces text by every byte of the file, read in binary mode. False when
// the file cannot be opened or read whole; text is then empty. Throws
// std::bad_alloc when the file does not fit in memory.
bool ReadWholeFile(const std::string& path, std::string& text);
