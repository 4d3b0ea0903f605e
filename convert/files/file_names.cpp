/*
 * Works on path strings alone, without asking the file system; only the temporary name depends on
 * state, a clock and a call counter.
 */
#include "file_names.h"

#include <chrono>
#include <cstdio>

namespace file_system {

std::string FolderPrefixOf(const std::string& path, const char* separators) {
  const auto end = path.find_last_of(separators);
  return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

std::string TemporaryName(unsigned attempt) {
  static unsigned counter = 0;
  const auto clock = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  char name[24];
  // The mask keeps 24 bits, so six hex digits always suffice: 18 characters and the null fit the
  // buffer. Names can repeat.
  std::snprintf(name, sizeof name, "tessary-%06llx.tmp", (clock * 2654435761ull + ++counter + attempt) & 0xffffffull);
  return name;
}

std::wstring LongForm(const std::wstring& fullPath) {
  if (fullPath.starts_with(L"\\\\?\\") || fullPath.starts_with(L"\\\\.\\")) return fullPath;
  if (fullPath.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + fullPath.substr(2);
  return L"\\\\?\\" + fullPath;
}

}  // namespace file_system
