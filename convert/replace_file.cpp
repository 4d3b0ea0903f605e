#include "convert/replace_file.h"

#include "convert/file_system.h"
#include "convert/page_stream.h"

bool ReplaceFileContents(const std::string& destination, std::string_view contents, std::string& reason) {
  const auto page = OpenPageFile(destination, reason);
  return page && page->Write(contents.data(), contents.size(), reason) && page->Commit(reason);
}

bool ReplaceFileContents(const std::string& destination, std::string_view contents) {
  std::string reason;
  return ReplaceFileContents(destination, contents, reason);
}

bool IsSameFile(const std::string& first, const std::string& second) {
  return file_system::IsSameFile(first, second);
}
