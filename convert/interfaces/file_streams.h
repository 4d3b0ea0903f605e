// How a conversion reaches files: each host hands in the file layer it links
// (the system's files, standard streams, a browser's files).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "page_stream.h"
#include "source_stream.h"

struct FileStreams {
  // The source at path; null, with the reason, when it cannot be read.
  std::function<std::unique_ptr<SourceStream>(const std::string& path, std::string& reason)> openSource;
  // A page that replaces destination whole once committed; null, with the
  // reason, when it cannot be written there.
  std::function<std::unique_ptr<PageStream>(const std::string& destination, std::string& reason)> openPage;
  // Whether both paths name one existing file, however they are spelt.
  std::function<bool(const std::string& first, const std::string& second)> sameFile;
};
