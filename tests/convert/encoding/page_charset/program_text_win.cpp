/*
 * Converts UTF-8 to the ANSI code page through UTF-16, giving nullopt when a character has no
 * exact counterpart.
 */
#include <windows.h>

#include "program_text.h"

std::optional<std::string> ProgramTextOf(const std::string& utf8) {
  // WideCharToMultiByte fails for CP_UTF8 when given a usedDefault pointer, so UTF-8 returns
  // early.
  if (GetACP() == CP_UTF8) return utf8;
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), size)));
  std::string text(wide.size() * 2, '\0');
  BOOL usedDefault = FALSE;
  const int written = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                          text.data(), static_cast<int>(text.size()), nullptr, &usedDefault);
  // Empty input also writes 0 bytes, yet yields an empty text.
  if (usedDefault || (written == 0 && !wide.empty())) return std::nullopt;
  text.resize(static_cast<std::size_t>(written));
  return text;
}
