#include "cli/terminal_feedback.h"

#include <algorithm>
#include <utility>

#include "cli/host_system.h"
#include "convert/messages.h"

namespace {

constexpr unsigned kBarWidth = 30;

bool IsPercentStatus(const std::string& text) { return text.ends_with(kPercentStatusSuffix); }

// An empty path would leave nothing to see between the colons.
std::string Shown(const std::string& path) { return path.empty() ? "''" : path; }

}  // namespace

TerminalFeedback::TerminalFeedback(const CommandLine& line, ConversionRequest request, bool progressBar,
                                   std::ostream& errors)
    : line_(line), request_(std::move(request)), progressBar_(progressBar), errors_(errors) {}

ConversionRequest TerminalFeedback::ReadRequest() { return request_; }

void TerminalFeedback::ShowStatus(const std::string& text) {
  if (line_.quiet) return;
  if (progressBar_ && IsPercentStatus(text)) {
    percentStatus_ = text;
    return;
  }
  ClearBar();
  if (!text.empty()) errors_ << text + "\n" << std::flush;
}

void TerminalFeedback::ShowProgress(unsigned percent) {
  // The bar follows the percentage status it belongs to; the reset to 0
  // before reading has none.
  if (line_.quiet || !progressBar_ || percentStatus_.empty()) return;
  const unsigned filled = percent * kBarWidth / 100;
  std::string bar = "\r[";
  bar.append(filled, '#').append(kBarWidth - filled, ' ').append("] ").append(percentStatus_);
  const std::size_t length = bar.size() - 1;
  // A shorter bar must cover what the longer one drew.
  if (length < barLength_) bar.append(barLength_ - length, ' ');
  barLength_ = std::max(barLength_, length);
  errors_ << bar << std::flush;
  percentStatus_.clear();
}

void TerminalFeedback::EnableCommands(bool) {}

void TerminalFeedback::ShowError(const ConversionError& error) {
  std::string message = MessageText(error.kind);
  if (!error.reason.empty()) message += ": " + error.reason;
  ReportError(error.kind == ErrorKind::WriteDestination ? request_.destinationPath : request_.sourcePath, message);
}

bool TerminalFeedback::AskYesNo(QuestionKind question) {
  if (question == QuestionKind::ShowPage) return line_.openPages;
  if (line_.replaceSource) return true;
  ReportError(request_.sourcePath,
              line_.output ? "Dest. file is the source file; give --replace-source to replace it"
                           : "Dest. file is the source file (a .html source is its own default destination); "
                             "choose another with -o");
  return false;
}

void TerminalFeedback::OpenDocument(const std::string& path) {
  if (!host_system::OpenWithViewer(path)) ReportError(path, "the system's viewer could not be started");
}

void TerminalFeedback::ReportError(const std::string& path, const std::string& message) {
  ClearBar();
  errors_ << std::string(kProgramName) + ": " + Shown(path) + ": " + message + "\n" << std::flush;
}

void TerminalFeedback::ClearBar() {
  if (barLength_ == 0) return;
  std::string blank(barLength_ + 2, ' ');
  blank.front() = blank.back() = '\r';
  errors_ << blank;
  barLength_ = 0;
}
