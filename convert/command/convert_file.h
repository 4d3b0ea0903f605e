// The Convert command: source file in, HTML page out.
#pragma once

#include <string>

#include "conversion_environment.h"
#include "conversion_feedback.h"

// What the last conversion worked on; it stays after the command ends.
struct ConversionState {
  ConversionRequest request;
  // The charset the page declares, empty for none or when no page was
  // begun; a host shows it for a text in the legacy code page.
  std::string declaredCharset;
};

enum class ConversionOutcome {
  Converted,    // the page was written whole
  ReadFailed,   // the source could not be read
  Declined,     // the page would have replaced its own source, and the user said no
  OutOfMemory,  // the conversion's buffers did not fit in memory
  WriteFailed,  // the page could not be written; the destination is unchanged
  Stopped,      // the host asked to stop; the destination is unchanged
  Failed,       // something unforeseen ended the conversion; the destination is unchanged
};

// Runs one conversion from the request the feedback gives, streaming the
// source through the pass into the page, so that neither is ever held whole.
// Every outcome is reported through the feedback; the result is for hosts
// that count them.
ConversionOutcome ConvertFile(ConversionFeedback& feedback, ConversionState& state,
                              const ConversionEnvironment& environment = {});
