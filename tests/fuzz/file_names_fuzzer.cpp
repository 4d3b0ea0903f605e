// Fuzzes what the file layer takes apart and makes up of names against plain
// definitions: a path's folder for both systems' separators, the long form
// of a Windows path, and the names of temporary files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "file_names.h"

namespace {

// The folder of path: everything up to its last separator, by a walk from
// the end.
std::string ReferenceFolder(const std::string& path, const std::string& separators) {
  for (std::size_t end = path.size(); end > 0; --end)
    if (separators.find(path[end - 1]) != std::string::npos) return path.substr(0, end);
  return "";
}

std::wstring ReferenceLongForm(const std::wstring& path) {
  const std::wstring prefix = L"\\\\?\\";
  if (path.compare(0, 4, prefix) == 0 || path.compare(0, 4, L"\\\\.\\") == 0) return path;
  if (path.compare(0, 2, L"\\\\") == 0) return prefix + L"UNC\\" + path.substr(2);
  return prefix + path;
}

bool IsTemporaryName(const std::string& name) {
  if (name.size() != 18 || name.compare(0, 8, "tessary-") != 0 || name.compare(14, 4, ".tmp") != 0) return false;
  for (std::size_t k = 8; k < 14; ++k)
    if (std::string("0123456789abcdef").find(name[k]) == std::string::npos) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path(reinterpret_cast<const char*>(data), size);
  for (const char* separators : {"/", "\\/:"}) {
    const std::string folder = file_system::FolderPrefixOf(path, separators);
    if (folder != ReferenceFolder(path, separators)) std::abort();
  }
  const std::wstring wide(path.begin(), path.end());
  if (file_system::LongForm(wide) != ReferenceLongForm(wide)) std::abort();
  if (!IsTemporaryName(file_system::TemporaryName(size))) std::abort();
  return 0;
}
