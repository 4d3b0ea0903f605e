// Docs for SHAddToRecentDocs.
#include "recent_documents.h"

#include <windows.h>
#include <shlobj.h>

void AddToRecentDocuments(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  // A typed path may be relative; the list needs the file's full path.
  std::string full(GetFullPathNameA(path.c_str(), 0, nullptr, nullptr), '\0');
  if (full.empty()) return;
  full.resize(GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
  SHAddToRecentDocs(SHARD_PATHA, full.c_str());
}
