/*
 * Answers whether two paths name one file by asking file_system.
 */
#include "convert/replace_file.h"

#include "convert/file_system.h"

bool IsSameFile(const std::string& first, const std::string& second) {
  return file_system::IsSameFile(first, second);
}
