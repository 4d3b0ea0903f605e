// How one conversion reports on a terminal or to a script: status lines and
// errors on standard error, questions answered by the command line.
#pragma once

#include <ostream>
#include <string>

#include "command_line.h"
#include "conversion_feedback.h"


// The error line: "tessary-cli: PATH: MESSAGE", the path shown printable.
void ReportPathError(std::ostream& errors, const std::string& path, const std::string& message);

// What is shown of the status texts.
enum class StatusDisplay {
  None,   // nothing: errors only
  Bar,    // one line, the percentages redrawing it in place
  Lines,  // every status text on a line of its own
};

// Where status lines are shown for the command line's verbosity; terminal:
// whether standard error is one.
StatusDisplay StatusDisplayFor(Verbosity verbosity, bool terminal);

class TerminalFeedback final : public ConversionFeedback {
 public:
  TerminalFeedback(const CommandLine& line, ConversionRequest request, StatusDisplay display, std::ostream& errors);

  ConversionRequest ReadRequest() override;
  void ShowStatus(const std::string& text) override;
  void ShowProgress(unsigned percent) override;
  void EnableCommands(bool on) override;
  void ShowError(const ConversionError& error) override;
  bool AskYesNo(QuestionKind question) override;
  void OpenDocument(const std::string& path) override;
  // Ctrl+C or Ctrl+Break on Windows; POSIX signals end the program themselves.
  bool StopRequested() override;
  // Whether --open failed to show the page: the run fails, though the page is there.
  bool ViewerFailed() const { return viewerFailed_; }

 private:
  void ReportError(const std::string& path, const std::string& message);
  void ClearBar();

  const CommandLine& line_;
  ConversionRequest request_;
  StatusDisplay display_;
  std::ostream& errors_;
  std::string percentStatus_;  // the percentage the next bar shows
  std::size_t barLength_ = 0;  // what is drawn on the bar line, 0 when nothing
  bool viewerFailed_ = false;
};
