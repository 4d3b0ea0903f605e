/*
 * Turns Windows error codes into one-line texts that can stand inside a longer sentence.
 */
#include "system_error_text.h"

#include <windows.h>

#include <cstring>

std::string LastSystemErrorText() {
  // Read first, since the calls below may replace it.
  const DWORD error = GetLastError();
  char* text = nullptr;
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  // A code without a system message still gives a reason, such as "error 12345".
  if (length == 0) return "error " + std::to_string(error);
  std::string message(text, length);
  LocalFree(text);
  // The system's messages end with a full stop and a line end.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
    message.pop_back();
  // "Access is denied.\r\n" has become "Access is denied." by now and loses its stop here.
  if (!message.empty() && message.back() == '.') message.pop_back();
  return message;
}

std::string ErrnoText(int error) { return std::strerror(error); }

bool FailWithLastError(std::string& reason) {
  reason = LastSystemErrorText();
  return false;
}

// Makes the given code the thread's last error, so both functions share one lookup.
bool FailWith(int error, std::string& reason) {
  SetLastError(static_cast<DWORD>(error));
  return FailWithLastError(reason);
}
