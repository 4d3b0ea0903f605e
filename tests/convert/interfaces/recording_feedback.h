// A ConversionFeedback that records every call, for comparing conversions.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "conversion_feedback.h"
#include "messages.h"

class RecordingFeedback : public ConversionFeedback {
 public:
  ConversionRequest request;
  // Answers to AskYesNo by question; questions not listed are answered no.
  std::map<std::string, bool> answers;
  std::vector<std::string> calls;

  ConversionRequest ReadRequest() override {
    calls.push_back("read request");
    return request;
  }
  void ShowStatus(const std::string& text) override { calls.push_back("status " + text); }
  void ShowProgress(unsigned percent) override { calls.push_back("progress " + std::to_string(percent)); }
  void EnableCommands(bool on) override { calls.push_back(on ? "enable" : "disable"); }
  // The system's reason, which varies, is kept apart from the calls.
  std::vector<std::string> reasons;

  void ShowError(const ConversionError& error) override {
    calls.push_back(std::string("error ") + MessageText(error.kind));
    reasons.push_back(error.reason);
  }
  bool AskYesNo(QuestionKind question) override {
    calls.push_back(std::string("ask ") + QuestionText(question));
    const auto answer = answers.find(QuestionText(question));
    return answer != answers.end() && answer->second;
  }
  void OpenDocument(const std::string& path) override { calls.push_back("open " + path); }
  // The stop is asked before every piece, so it is counted rather than
  // recorded; the question after stopAfter of them is answered yes.
  unsigned stopQuestions = 0;
  unsigned stopAfter = ~0u;
  bool StopRequested() override { return stopQuestions++ >= stopAfter; }
};
