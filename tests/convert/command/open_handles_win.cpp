/*
 * Returns the handle count Windows keeps for the current process.
 */
#include "open_handles.h"

#include <windows.h>

std::size_t OpenHandles() {
  DWORD count = 0;
  GetProcessHandleCount(GetCurrentProcess(), &count);
  return count;
}
