/*
 * Turns one conversion's status texts, percentages, errors and questions into text on one stream,
 * answering the questions from the command line. In bar mode a percentage status is only stored,
 * and the next progress call draws it beside the bar. Other statuses and errors wipe the bar
 * first, so that they start on a clean line. The length last drawn links the two: drawing raises
 * it, wiping returns it to 0.
 */
#include "terminal_feedback.h"

#include <algorithm>
#include <utility>

#include "host_system.h"
#include "interrupt_cleanup.h"
#include "messages.h"
#include "printable_text.h"

namespace {

constexpr unsigned kBarWidth = 30;

bool IsPercentStatus(const std::string& text) { return text.ends_with(kPercentStatusSuffix); }

}  // namespace

// Only the default verbosity depends on the terminal: verbose prints lines even into a redirected
// stream.
StatusDisplay StatusDisplayFor(Verbosity verbosity, bool terminal) {
  switch (verbosity) {
    case Verbosity::Quiet: return StatusDisplay::None;
    case Verbosity::Verbose: return StatusDisplay::Lines;
    case Verbosity::Default: break;
  }
  return terminal ? StatusDisplay::Bar : StatusDisplay::None;
}

void ReportPathError(std::ostream& errors, const std::string& path, const std::string& message) {
  errors << std::string(kProgramName) + ": " + Printable(path) + ": " + message + "\n" << std::flush;
}

TerminalFeedback::TerminalFeedback(const CommandLine& line, ConversionRequest request, StatusDisplay display,
                                   std::ostream& errors)
    : line_(line), request_(std::move(request)), display_(display), errors_(errors) {}

// Hands out a copy, since errors and questions need the paths later.
ConversionRequest TerminalFeedback::ReadRequest() { return request_; }

void TerminalFeedback::ShowStatus(const std::string& text) {
  if (display_ == StatusDisplay::None) return;
  if (display_ == StatusDisplay::Bar && IsPercentStatus(text)) {
    percentStatus_ = text;
    return;
  }
  ClearBar();
  // An empty text only wipes the bar.
  if (!text.empty()) errors_ << text + "\n" << std::flush;
}

void TerminalFeedback::ShowProgress(unsigned percent) {
  // The bar follows the percentage status it belongs to; the reset to 0
  // before reading has none.
  if (display_ != StatusDisplay::Bar || percentStatus_.empty()) return;
  // Rounds down: 50 percent fills 15 of 30 cells. A percent above 100 could make the unsigned
  // subtraction below wrap.
  const unsigned filled = percent * kBarWidth / 100;
  std::string bar = "\r[";
  bar.append(filled, '#').append(kBarWidth - filled, ' ').append("] ").append(percentStatus_);
  // The leading carriage return takes no column.
  const std::size_t length = bar.size() - 1;
  // A shorter bar must cover what the longer one drew.
  if (length < barLength_) bar.append(barLength_ - length, ' ');
  // Keeps the longest length, so after bars of 40 and then 38 characters a wipe still covers 40.
  barLength_ = std::max(barLength_, length);
  errors_ << bar << std::flush;
  // Until another percentage status arrives, further progress calls draw nothing.
  percentStatus_.clear();
}

void TerminalFeedback::EnableCommands(bool) {}

void TerminalFeedback::ShowError(const ConversionError& error) {
  std::string message = MessageText(error.kind);
  if (!error.reason.empty()) message += ": " + error.reason;
  ReportError(error.kind == ErrorKind::WriteDestination ? request_.destinationPath : request_.sourcePath, message);
}

bool TerminalFeedback::AskYesNo(QuestionKind question) {
  // A page sent down a pipe has no file to open.
  if (question == QuestionKind::ShowPage) return line_.openPages && request_.destinationPath != kStandardStream;
  // Past the page question, true lets the conversion overwrite its source.
  if (line_.replaceSource) return true;
  ReportError(request_.sourcePath,
              line_.output ? "Dest. file is the source file; give --replace-source to replace it"
                           : "Dest. file is the source file (a .html source is its own default destination); "
                             "choose another with -o");
  return false;
}

void TerminalFeedback::OpenDocument(const std::string& path) {
  std::string reason;
  viewerFailed_ = !host_system::OpenWithViewer(path, reason);
  if (viewerFailed_) ReportError(path, "the system's viewer could not be started: " + reason);
}

bool TerminalFeedback::StopRequested() { return InterruptRequested(); }

void TerminalFeedback::ReportError(const std::string& path, const std::string& message) {
  ClearBar();
  ReportPathError(errors_, path, message);
}

void TerminalFeedback::ClearBar() {
  if (barLength_ == 0) return;
  // For a length of 40: a return, 40 spaces, and a return to column one.
  std::string blank(barLength_ + 2, ' ');
  blank.front() = blank.back() = '\r';
  errors_ << blank;
  barLength_ = 0;
}
