// The pass's reports on their way to the host, counted, so that a page
// begun again shows none of them twice.
#pragma once

#include <cstdint>
#include <string>

#include "conversion_feedback.h"

class ProgressReplay final : public ConversionFeedback {
 public:
  explicit ProgressReplay(ConversionFeedback& host) : host_(host) {}

  // A new pass begins over the same text: the host has seen its first
  // reports already, from the pass before, and they are held back.
  void Restart();

  // A report is a status, then its percentage.
  void ShowStatus(const std::string& text) override;
  void ShowProgress(unsigned percent) override;

  ConversionRequest ReadRequest() override { return host_.ReadRequest(); }
  void EnableCommands(bool on) override { host_.EnableCommands(on); }
  void ShowError(const ConversionError& error) override { host_.ShowError(error); }
  bool AskYesNo(QuestionKind question) override { return host_.AskYesNo(question); }
  void OpenDocument(const std::string& path) override { host_.OpenDocument(path); }
  bool StopRequested() override { return host_.StopRequested(); }

 private:
  ConversionFeedback& host_;
  std::uint64_t reports_ = 0;  // of the current pass
  std::uint64_t seen_ = 0;     // of those, the ones the host has seen
};
