// Drops made as the shell makes them, for the tests of WM_DROPFILES.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

// A drop as the shell hands it over: a DROPFILES header and a list of UTF-16
// names, each ended by a NUL, with one more NUL after the last.
HDROP MakeDrop(const std::vector<std::wstring>& names);
