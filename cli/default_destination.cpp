#include "cli/default_destination.h"

std::string DefaultDestination(const std::string& source, PathStyle style) {
  // A drive-relative Windows path such as "C:notes.txt" names its file after the colon.
  const char* separators = style == PathStyle::Windows ? "\\/:" : "/";
  const std::size_t separator = source.find_last_of(separators);
  const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
  const std::size_t dot = source.rfind('.');
  const bool hasExtension = dot != std::string::npos && dot > nameStart;
  return (hasExtension ? source.substr(0, dot) : source) + ".html";
}
