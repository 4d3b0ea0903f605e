// The conversion's feedback shown on the main window's controls.
#pragma once

#include "convert/conversion_feedback.h"

class MainWindowFeedback final : public ConversionFeedback {
 public:
  ConversionRequest ReadRequest() override;
  void ShowStatus(const std::string& text) override;
  void ShowProgress(unsigned percent) override;
  void EnableCommands(bool on) override;
  void ShowError(const std::string& message) override;
  bool AskYesNo(const std::string& question) override;
  void OpenDocument(const std::string& path) override;
};

// An error box owned by the main window; it needs no memory of its own, so it
// can report that memory ran out.
void ShowErrorBox(const char* message);
