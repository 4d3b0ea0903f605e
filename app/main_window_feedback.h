// The conversion's feedback shown on the main window's controls, on the
// window's own thread.
#pragma once

#include <string>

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
  // The conversion's own thread answers this.
  bool StopRequested() override { return false; }

 private:
  // The paths the errors name.
  ConversionRequest request_;
};

// The six switches as the window shows them, and the page style chosen in its menu.
ConversionOptions ShownSwitches();

// An error box owned by the main window; it needs no memory of its own, so it
// can report that memory ran out.
void ShowErrorBox(const char* message);
// An error box that names what failed, the file or address and, when the
// system gave one, its reason, each on a line of its own.
void ShowErrorBox(const char* message, const std::string& path, const std::string& reason);
