// A host that takes every report and shows nothing.
#pragma once

#include "conversion_feedback.h"

// The answers are fixed, so runs stay alike: questions get no, and StopRequested never asks for a
// halt that would cut a timed pass short.
class NullFeedback : public ConversionFeedback {
 public:
  ConversionRequest ReadRequest() override { return {}; }
  void ShowStatus(const std::string&) override {}
  void ShowProgress(unsigned) override {}
  void EnableCommands(bool) override {}
  void ShowError(const ConversionError&) override {}
  bool AskYesNo(QuestionKind) override { return false; }
  void OpenDocument(const std::string&) override {}
  bool StopRequested() override { return false; }
};
