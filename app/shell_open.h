// Opening a page or an address with the shell's "open", maximized.
#pragma once

#include <string>

// Opens target with the handler the shell has for "open" on it, or, when
// fileClass is given (".html"), with that class's handler whatever target's
// own extension. False, with the system's reason, when nothing could open it.
bool ShellOpen(const std::string& target, const char* fileClass, std::string& reason);
