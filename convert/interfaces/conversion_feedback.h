// How a conversion reaches its host: the window, the terminal or a test.
#pragma once

#include <string>

#include "conversion_types.h"

// What went wrong; the host shows the kind's text (MessageText) and may add
// the system's own words for the failure.
// Unexpected: something the conversion did not foresee (the reason is the
// exception's text).
enum class ErrorKind { ReadSource, WriteDestination, OutOfMemory, Unexpected };

struct ConversionError {
  ErrorKind kind;
  std::string reason;  // the system's text for the failure, empty when it gave none
};

enum class QuestionKind { ReplaceSource, ShowPage };

class ConversionFeedback {
 public:
  virtual ConversionRequest ReadRequest() = 0;
  virtual void ShowStatus(const std::string& text) = 0;
  virtual void ShowProgress(unsigned percent) = 0;
  virtual void EnableCommands(bool on) = 0;
  virtual void ShowError(const ConversionError& error) = 0;
  virtual bool AskYesNo(QuestionKind question) = 0;
  virtual void OpenDocument(const std::string& path) = 0;
  // Asked before each piece of the source is read: true stops the
  // conversion, and the destination stays as it was. Answered on the
  // conversion's own thread, so a host that converts on another thread
  // answers from a flag.
  virtual bool StopRequested() = 0;

 protected:
  ~ConversionFeedback() = default;
};
