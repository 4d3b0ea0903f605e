// How a conversion reaches its host: the window, the terminal or a test.
#pragma once

#include <string>

#include "convert/conversion_types.h"

class ConversionFeedback {
 public:
  virtual ConversionRequest ReadRequest() = 0;
  virtual void ShowStatus(const std::string& text) = 0;
  virtual void ShowProgress(unsigned percent) = 0;
  virtual void EnableCommands(bool on) = 0;
  virtual void ShowError(const std::string& message) = 0;
  virtual bool AskYesNo(const std::string& question) = 0;
  virtual void OpenDocument(const std::string& path) = 0;

 protected:
  ~ConversionFeedback() = default;
};
