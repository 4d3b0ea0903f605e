/*
 * Copies a handle that can be read only once into a temporary file that vanishes on closing, and
 * gives that file back positioned at its start. SpoolFile finds the folder, CreateSpool makes the
 * file there, and the data moves in blocks of 64 KiB. The source handle stays open for the caller.
 */
#include "spool_file.h"

#include <windows.h>

#include <vector>

#include "file_names.h"
#include "long_path_win.h"
#include "system_error_text.h"
#include "whole_write.h"

namespace file_system {

namespace {

constexpr unsigned kNameAttempts = 100;

// Gone when its handle is closed, whatever ends the program.
HANDLE CreateSpool(const std::wstring& folder) {
  for (unsigned attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::wstring name = folder + Wide(TemporaryName(attempt));
    const HANDLE spool = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    // Only a name already taken is worth another attempt; any other error goes to the caller at
    // once, as INVALID_HANDLE_VALUE.
    if (spool != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return spool;
  }
  return INVALID_HANDLE_VALUE;
}

// Converts to the ANSI code page, the one FormatMessageA uses, because the folder is joined to
// such a message. The first call measures, the second fills.
std::string Narrow(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string narrow(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size, nullptr, nullptr);
  return narrow;
}

}  // namespace

std::intptr_t SpoolFile(std::intptr_t handle, std::string& reason) {
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) {
    FailWithLastError(reason);
    return -1;
  }
  const std::string shown = Narrow(folder);
  // Reports failures of the spool itself; a failed read of the source goes without the folder's
  // name. The text in why already exists when CloseHandle runs, so closing cannot alter it.
  const auto failed = [&](HANDLE spool, const std::string& why) {
    reason = why + " in the spool folder " + shown;
    if (spool != INVALID_HANDLE_VALUE) CloseHandle(spool);
    return -1;
  };
  const HANDLE spool = CreateSpool(folder);
  if (spool == INVALID_HANDLE_VALUE) return failed(spool, LastSystemErrorText());
  std::vector<char> buffer(1 << 16);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(handle), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
      // A pipe whose writer has gone has simply ended.
      if (GetLastError() == ERROR_BROKEN_PIPE) break;
      FailWithLastError(reason);
      CloseHandle(spool);
      return -1;
    }
    // A read of no bytes is taken as the end, as when Ctrl+Z is typed at a console.
    if (got == 0) break;
    std::string why;
    if (!WriteWhole(reinterpret_cast<std::intptr_t>(spool), buffer.data(), got, why)) return failed(spool, why);
  }
  if (!SetFilePointerEx(spool, LARGE_INTEGER{}, nullptr, FILE_BEGIN)) return failed(spool, LastSystemErrorText());
  return reinterpret_cast<std::intptr_t>(spool);
}

}  // namespace file_system
