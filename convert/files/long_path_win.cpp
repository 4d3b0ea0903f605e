/*
 * Converts a byte path to UTF-16 and then to an absolute path in long form. Each conversion asks
 * the system twice, first for the length and then for the text.
 */
#include "long_path_win.h"

#include <windows.h>

#include "file_names.h"

namespace file_system {

std::wstring Wide(const std::string& text) {
  const UINT codePage = AreFileApisANSI() ? CP_ACP : CP_OEMCP;
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::wstring LongPath(const std::string& path) {
  const std::wstring wide = Wide(path);
  const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return wide;
  std::wstring full(length, L'\0');
  // The first length counts the ending null and the second does not, so this drops it: C:\a gives
  // 5, then 4.
  full.resize(GetFullPathNameW(wide.c_str(), length, full.data(), nullptr));
  return LongForm(full);
}

}  // namespace file_system
