// Where a page goes when no destination is given: beside its source, or in
// a folder of the user's choice; the window and tessary-cli both propose it.
#pragma once

#include <string>

enum class PathStyle {
  Posix,    // '/' separates folders
  Windows,  // '\\' and '/' separate folders, a drive ends with ':'
};

// The source with its extension replaced by ".html", or with ".html" added
// when its file name has none. A dot that starts the file name, or sits in
// a folder name, does not begin an extension.
std::string DefaultDestination(const std::string& source, PathStyle style);

// The last part of a path, after its folders (and drive).
std::string FileNameOf(const std::string& path, PathStyle style);

// name inside folder, with one separator between them.
std::string OutputFolderPath(const std::string& folder, const std::string& name, PathStyle style);
