/*
 * Derives output paths from text alone, without touching the file system; FileNameStart decides
 * for each function where the folders end.
 */
#include "default_destination.h"

namespace {

// A drive-relative Windows path such as "C:notes.txt" names its file after the colon.
const char* Separators(PathStyle style) { return style == PathStyle::Windows ? "\\/:" : "/"; }

std::size_t FileNameStart(const std::string& path, PathStyle style) {
  const std::size_t separator = path.find_last_of(Separators(style));
  return separator == std::string::npos ? 0 : separator + 1;
}

}  // namespace

std::string DefaultDestination(const std::string& source, PathStyle style) {
  const std::size_t nameStart = FileNameStart(source, style);
  const std::size_t dot = source.rfind('.');
  // In "a.b/notes" the dot at 1 lies before the name's start at 4, so nothing is cut off.
  const bool hasExtension = dot != std::string::npos && dot > nameStart;
  return (hasExtension ? source.substr(0, dot) : source) + ".html";
}

std::string FileNameOf(const std::string& path, PathStyle style) { return path.substr(FileNameStart(path, style)); }

std::string OutputFolderPath(const std::string& folder, const std::string& name, PathStyle style) {
  // A folder that ends in a separator has an empty file name, so its name start equals its size.
  // On Windows "C:" counts too and gives "C:page.html".
  const bool separated = folder.empty() || FileNameStart(folder, style) == folder.size();
  return folder + (separated ? "" : style == PathStyle::Windows ? "\\" : "/") + name;
}
