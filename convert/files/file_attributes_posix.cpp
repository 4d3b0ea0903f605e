#include "file_attributes_posix.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "system_error_text.h"

namespace file_system {

namespace {

// The replaced file's extended attributes go with the page. One the process
// may not read or set is left out, except an access list: without it the
// mode's group bits, which then stand for the list's widest grant, would go
// to the owning group.
bool CopyAttributes(const std::string& from, int to, std::string& reason) {
  ssize_t listed = listxattr(from.c_str(), nullptr, 0);
  std::string names(std::max<ssize_t>(listed, 0), '\0');
  if (listed > 0) listed = listxattr(from.c_str(), names.data(), names.size());
  if (listed < 0) return errno == ENOTSUP || FailWithLastError(reason);
  names.resize(static_cast<std::size_t>(listed));
  for (std::size_t start = 0; start < names.size(); start += std::strlen(names.c_str() + start) + 1) {
    const char* name = names.c_str() + start;
    ssize_t got = getxattr(from.c_str(), name, nullptr, 0);
    std::string value(std::max<ssize_t>(got, 0), '\0');
    if (got > 0) got = getxattr(from.c_str(), name, value.data(), value.size());
    const bool copied = got >= 0 && fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0) == 0;
    if (!copied && std::strcmp(name, "system.posix_acl_access") == 0) return FailWithLastError(reason);
  }
  return true;
}

}  // namespace

// Owner first, since that clears set-ID bits.
bool TakeOwnerAndMode(const std::string& path, int descriptor, const struct stat& replaced, std::string& reason) {
  mode_t mode = replaced.st_mode & 07777;
  const uid_t self = geteuid();
  const bool keepsOwner = self == 0 || self == replaced.st_uid;
  if (!keepsOwner) mode &= ~S_ISUID;
  if (fchown(descriptor, keepsOwner ? replaced.st_uid : static_cast<uid_t>(-1), replaced.st_gid) != 0) {
    if (errno != EPERM) return FailWithLastError(reason);
    // A group that cannot be kept gets nothing, rather than its rights going to another group.
    mode &= ~(S_ISGID | S_IRWXG);
  }
  if (!CopyAttributes(path, descriptor, reason)) return false;
  return fchmod(descriptor, mode) == 0 || FailWithLastError(reason);
}

}  // namespace file_system
