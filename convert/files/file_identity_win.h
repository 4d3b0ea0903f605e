// Opening a file only to ask what it is.
#pragma once

#include <windows.h>

#include <string>

namespace file_system {

// A handle with no access rights, which every file grants; folders too.
HANDLE OpenForIdentity(const std::wstring& path);

}  // namespace file_system
