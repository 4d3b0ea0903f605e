// The Convert command: source file in, HTML page out.
#pragma once

#include <string>

#include "convert/conversion_feedback.h"

// What the last conversion worked on; it stays after the command ends, the
// document text holding the finished page.
struct ConversionState {
  std::string sourcePath;
  std::string destinationPath;
  std::string documentText;
  std::string title;
  ConversionOptions options;
};

enum class ConversionOutcome {
  Converted,    // the page was written whole
  ReadFailed,   // the source could not be read
  Declined,     // the page would have replaced its own source, and the user said no
  OutOfMemory,  // the source or its page did not fit in memory
  WriteFailed,  // the page could not be written; the destination is unchanged
};

// Runs one conversion from the request the feedback gives. Every outcome is
// reported through the feedback; the result is for hosts that count them.
ConversionOutcome ConvertFile(ConversionFeedback& feedback, ConversionState& state);
