/*
 * Copies a fixed set of attribute bits, then the access list, from a file named by path to one
 * open by handle. The first failure ends the call, so the attributes may already be changed when
 * the access list fails.
 */
#include "file_attributes_win.h"

#include <vector>

#include "system_error_text.h"

namespace file_system {

namespace {

constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

}  // namespace

bool TakeAttributes(const std::wstring& from, HANDLE to, std::string& reason) {
  const DWORD attributes = GetFileAttributesW(from.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return FailWithLastError(reason);
  FILE_BASIC_INFO basic{};  // times of 0 stay as they are
  // A value of 0 would mean no change, so NORMAL stands for none of the kept bits: 0x21
  // (read-only, archive) gives 0x20, and 0x01 alone gives NORMAL.
  basic.FileAttributes = (attributes & kKeptAttributes) ? attributes & kKeptAttributes : FILE_ATTRIBUTE_NORMAL;
  if (!SetFileInformationByHandle(to, FileBasicInfo, &basic, sizeof basic)) return FailWithLastError(reason);
  DWORD size = 0;
  // Asks only for the size, so its failure is expected; a size still 0 afterwards is the real
  // error.
  GetFileSecurityW(from.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
  std::vector<char> descriptor(size);
  if (size == 0 || !GetFileSecurityW(from.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), size, &size))
    return FailWithLastError(reason);
  return SetKernelObjectSecurity(to, DACL_SECURITY_INFORMATION, descriptor.data()) || FailWithLastError(reason);
}

}  // namespace file_system
