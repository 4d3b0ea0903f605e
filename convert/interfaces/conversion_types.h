// What one conversion starts from.
#pragma once

#include <string>

struct ConversionOptions {
  bool replaceSpaces = false;
  bool replaceQuotes = false;
  bool replaceAngleBrackets = false;
  bool replaceAmpersands = false;
  bool usePreTag = false;
  bool insertBrTags = false;
};

// The switches as the window shows them when it starts.
constexpr ConversionOptions kStartupOptions{
    .replaceSpaces = false,
    .replaceQuotes = true,
    .replaceAngleBrackets = true,
    .replaceAmpersands = true,
    .usePreTag = false,
    .insertBrTags = true,
};

struct ConversionRequest {
  std::string sourcePath;
  std::string destinationPath;
  ConversionOptions options;
  std::string title;
};
