#include "path_parts.h"

namespace {

constexpr char kSeparator = '\\';

}  // namespace

std::string DirectoryOf(const std::string& path) {
  const auto i = path.rfind(kSeparator);
  if (i == std::string::npos) return {};
  // A drive root keeps its backslash: "C:\".
  if (i == 2 && path[1] == ':') return path.substr(0, 3);
  return path.substr(0, i);
}

std::string DirectoryWithSlash(const std::string& path) {
  const auto i = path.rfind(kSeparator);
  if (i == std::string::npos) return {};
  return path.substr(0, i + 1);
}

std::string FileNameOf(const std::string& path) {
  const auto i = path.rfind(kSeparator);
  if (i == std::string::npos) return path;
  return path.substr(i + 1);
}

std::string BaseNameOf(const std::string& path) {
  std::string name = FileNameOf(path);
  // A dot that begins the name (".profile") is no extension.
  const auto j = name.rfind('.');
  if (j != std::string::npos && j > 0) name.resize(j);
  return name;
}
