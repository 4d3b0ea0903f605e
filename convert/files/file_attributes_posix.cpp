#include "file_attributes_posix.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "system_error_text.h"

namespace file_system {

namespace {

constexpr char kAccessList[] = "system.posix_acl_access";

// The names of a file's extended attributes; none where the file system
// has none. list is llistxattr or flistxattr on the file.
template <typename List>
bool AttributeNames(List list, std::vector<std::string>& names, std::string& reason) {
  std::string all;
  ssize_t size;
  // The list may grow between measuring and reading it.
  while ((size = list(nullptr, 0)) > 0) {
    all.assign(static_cast<std::size_t>(size), '\0');
    if ((size = list(all.data(), all.size())) >= 0 || errno != ERANGE) break;
  }
  if (size < 0) return errno == ENOTSUP || FailWithLastError(reason);
  all.resize(static_cast<std::size_t>(size));
  for (std::size_t start = 0; start < all.size(); start += names.back().size() + 1)
    names.emplace_back(all.c_str() + start);
  return true;
}

// The replaced file's extended attributes go with the page, and only they.
// One the process may not read, set or remove is left as it is, except an
// access list: the mode's group bits, which stand for a list's widest
// grant, would otherwise give the wrong users access.
bool CopyAttributes(const std::string& from, int to, std::string& reason) {
  std::vector<std::string> kept, inherited;
  if (!AttributeNames([&](char* list, std::size_t size) { return llistxattr(from.c_str(), list, size); }, kept,
                      reason) ||
      !AttributeNames([&](char* list, std::size_t size) { return flistxattr(to, list, size); }, inherited, reason))
    return false;
  for (const std::string& name : kept) {
    ssize_t got = lgetxattr(from.c_str(), name.c_str(), nullptr, 0);
    std::string value(got > 0 ? static_cast<std::size_t>(got) : 0, '\0');
    if (got > 0) got = lgetxattr(from.c_str(), name.c_str(), value.data(), value.size());
    const bool copied = got >= 0 && fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(got), 0) == 0;
    if (!copied && name == kAccessList) return FailWithLastError(reason);
  }
  for (const std::string& name : inherited) {
    if (std::find(kept.begin(), kept.end(), name) != kept.end()) continue;
    if (fremovexattr(to, name.c_str()) != 0 && name == kAccessList) return FailWithLastError(reason);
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
