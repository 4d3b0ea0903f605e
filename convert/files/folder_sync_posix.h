// Making a rename in a folder survive a power cut.
#pragma once

#include <string>

namespace file_system {

// Flushes the entries of the folder open as descriptor (with O_PATH, say) to
// stable storage; a file system that cannot flush a folder counts as done.
bool SyncFolder(int folder, std::string& reason);

}  // namespace file_system
