#include "open_handles.h"

#include <filesystem>

std::size_t OpenHandles() {
  const std::filesystem::directory_iterator descriptors("/proc/self/fd");
  return static_cast<std::size_t>(std::distance(std::filesystem::begin(descriptors), std::filesystem::end(descriptors)));
}
