// What a page takes over from the file it replaces.
#pragma once

#include <windows.h>

#include <string>

namespace file_system {

// Gives the file open as to (with WRITE_DAC) the attributes (hidden,
// system, archive, not indexed) and the access list of the file at from,
// which it is to replace: what ReplaceFileW keeps, given before the page is
// written and where ReplaceFileW keeps nothing (Wine).
bool TakeAttributes(const std::wstring& from, HANDLE to, std::string& reason);

}  // namespace file_system
