// A copy of a source that can be read only once.
#pragma once

#include <cstdint>
#include <string>

namespace file_system {

// Reads handle (a descriptor on POSIX, a HANDLE on Windows) to its end,
// stopping at the first end a terminal signals, into an unnamed file in the
// spool folder: $TMPDIR where it is set, else /tmp; on Windows the folder
// GetTempPath gives. Gives that file, to be read from its start, or -1 with
// the system's reason, which names the spool folder when the copy failed.
std::intptr_t SpoolFile(std::intptr_t handle, std::string& reason);

}  // namespace file_system
