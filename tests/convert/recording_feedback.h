// A ConversionFeedback that records every call, for comparing conversions.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "convert/conversion_feedback.h"

// Turns each call into one line of text in calls, in the order received, and answers from what the
// test stored beforehand. Set request and answers before the conversion and compare calls
// afterwards. Nothing here clears the list, so a comparison of two conversions needs a fresh
// object for each.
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
  void ShowError(const std::string& message) override { calls.push_back("error " + message); }
  bool AskYesNo(const std::string& question) override {
    calls.push_back("ask " + question);
    // Uses find, not the index operator, which would add the unlisted question to the map.
    const auto answer = answers.find(question);
    return answer != answers.end() && answer->second;
  }
  void OpenDocument(const std::string& path) override { calls.push_back("open " + path); }
};
