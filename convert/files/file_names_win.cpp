#include "file_names.h"

namespace file_system {

std::string FolderPrefix(const std::string& path) {
  const auto end = path.find_last_of("\\/:");
  return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

}  // namespace file_system
