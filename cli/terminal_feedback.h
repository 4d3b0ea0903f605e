// How one conversion reports on a terminal or to a script: status lines and
// errors on standard error, questions answered by the command line.
#pragma once

#include <ostream>
#include <string>

#include "cli/command_line.h"
#include "convert/conversion_feedback.h"

class TerminalFeedback final : public ConversionFeedback {
 public:
  // With progressBar the percentages redraw one line instead of printing one each.
  TerminalFeedback(const CommandLine& line, ConversionRequest request, bool progressBar, std::ostream& errors);

  ConversionRequest ReadRequest() override;
  void ShowStatus(const std::string& text) override;
  void ShowProgress(unsigned percent) override;
  void EnableCommands(bool on) override;
  void ShowError(const ConversionError& error) override;
  bool AskYesNo(QuestionKind question) override;
  void OpenDocument(const std::string& path) override;

 private:
  void ReportError(const std::string& path, const std::string& message);
  void ClearBar();

  const CommandLine& line_;
  ConversionRequest request_;
  bool progressBar_;
  std::ostream& errors_;
  std::string percentStatus_;  // the percentage the next bar shows
  std::size_t barLength_ = 0;  // what is drawn on the bar line, 0 when nothing
};
