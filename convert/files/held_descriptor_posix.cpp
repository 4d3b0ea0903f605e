#include "held_descriptor.h"

#include <fcntl.h>

#include <charconv>
#include <string_view>

namespace file_system {

int HeldDescriptorNamed(const std::string& path) {
  const std::string_view name = path;
  int descriptor = -1;
  if (name == "/dev/stdin") {
    descriptor = 0;
  } else {
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
      if (!name.starts_with(folder)) continue;
      const std::string_view number = name.substr(folder.size());
      // The kernel knows no "07" there.
      if (number.empty() || (number[0] == '0' && number.size() > 1)) break;
      const char* end = number.data() + number.size();
      const auto [stop, error] = std::from_chars(number.data(), end, descriptor);
      if (error != std::errc() || stop != end) descriptor = -1;
    }
  }
  // One not held is left to the system, which says why it cannot be opened.
  return descriptor >= 0 && fcntl(descriptor, F_GETFD) != -1 ? descriptor : -1;
}

}  // namespace file_system
