/*
 * Splits at the slash alone, so a backslash or a colon stays part of the file's name.
 */
#include "file_names.h"

namespace file_system {

std::string FolderPrefix(const std::string& path) { return FolderPrefixOf(path, "/"); }

}  // namespace file_system
