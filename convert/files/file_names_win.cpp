#include "file_names.h"

namespace file_system {

// A drive-relative path such as "C:notes.txt" names its file after the colon.
std::string FolderPrefix(const std::string& path) { return FolderPrefixOf(path, "\\/:"); }

}  // namespace file_system
