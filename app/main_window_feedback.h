// The conversion's feedback shown on the main window's controls.
#pragma once

#include "conversion_feedback.h"

class MainWindowFeedback final : public ConversionFeedback {
 public:
  ConversionRequest ReadRequest() override;
  void ShowStatus(const std::string& text) override;
  void ShowProgress(unsigned percent) override;
  void EnableCommands(bool on) override;
  void ShowError(const ConversionError& error) override;
  bool AskYesNo(QuestionKind question) override;
  void OpenDocument(const std::string& path) override;
  bool StopRequested() override { return false; }
};

// An error box owned by the main window; it needs no memory of its own, so it
// can report that memory ran out.
void ShowErrorBox(const char* message);
