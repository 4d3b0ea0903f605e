// The conversion's feedback shown on the page: status line, progress bar,
// errors with their reasons, the finished page offered as a download.
#pragma once

#include "conversion_feedback.h"

class PageFeedback final : public ConversionFeedback {
 public:
  explicit PageFeedback(ConversionRequest request) : request_(std::move(request)) {}

  ConversionRequest ReadRequest() override { return request_; }
  void ShowStatus(const std::string& text) override;
  void ShowProgress(unsigned percent) override;
  void EnableCommands(bool on) override;
  void ShowError(const ConversionError& error) override;
  // A page is never its own source here; the finished one is always offered.
  bool AskYesNo(QuestionKind question) override { return question == QuestionKind::ShowPage; }
  void OpenDocument(const std::string& path) override;
  // The page's Cancel ends the worker instead: the core reads messages only
  // while it waits for the source, and a page from file:// gets no memory
  // shared with it.
  bool StopRequested() override { return false; }

 private:
  ConversionRequest request_;
};
