// What a conversion takes from the system it runs on: the clock, the source,
// the page and the legacy code page. Hosts and tests replace parts of it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "convert/milliseconds.h"
#include "convert/page_stream.h"
#include "convert/replace_file.h"
#include "convert/source_stream.h"

struct ConversionEnvironment {
  std::function<std::uint32_t()> ticks = MillisecondTicks;
  std::function<std::unique_ptr<SourceStream>(const std::string& path, std::string& reason)> openSource =
      OpenSourceFile;
  std::function<std::unique_ptr<PageStream>(const std::string& destination, std::string& reason)> openPage =
      OpenPageFile;
  // Whether both paths name one existing file, however they are spelt.
  std::function<bool(const std::string& first, const std::string& second)> sameFile = IsSameFile;
  // The charset a text in the legacy code page is declared in (a WHATWG
  // label such as "windows-1252"); empty: the system's own.
  std::string legacyCharset;
};
