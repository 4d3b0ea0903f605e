// Making a rename in a folder survive a power cut.
#pragma once

#include <string>

namespace file_system {

// Flushes the folder's entries to stable storage; a file system that cannot
// flush a folder counts as done.
bool SyncFolder(const std::string& folder, std::string& reason);

}  // namespace file_system
