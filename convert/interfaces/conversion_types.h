// What one conversion starts from.
#pragma once

#include <string>

// Classic: today's page, shaped by the six switches. Readable: a page of
// today that keeps the text's layout, renders terminal styles and links
// URLs; it ignores the switches.
enum class PageStyle { Classic, Readable };

struct ConversionOptions {
  bool replaceSpaces = false;
  bool replaceQuotes = false;
  bool replaceAngleBrackets = false;
  bool replaceAmpersands = false;
  bool usePreTag = false;
  bool insertBrTags = false;
  PageStyle style = PageStyle::Classic;
  // Readable pages only: each line's number shown beside it.
  bool lineNumbers = false;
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
