// What the command's tests share: a conversion on the system's files with
// a recording host, the calls a host sees, and pages that cannot be begun
// again, as a pipe or a device takes them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "convert_file.h"
#include "elapsed_time_text.h"
#include "recording_feedback.h"
#include "system_file_streams.h"

using Calls = std::vector<std::string>;

// The elapsed time varies from run to run; its form does not.
inline Calls WithElapsedTimeMasked(Calls calls) {
  for (auto& call : calls) {
    if (call.starts_with("status ") && IsElapsedTimeStatus(std::string_view(call).substr(7))) call = "status <elapsed>";
  }
  return calls;
}

// A page written as it comes, as a pipe or a device takes it: what is
// written stays, so the source is read twice. The bytes go to page.
class StreamedPage final : public PageStream {
 public:
  explicit StreamedPage(std::unique_ptr<PageStream> page) : page_(std::move(page)) {}
  bool Write(const char* data, std::size_t size, std::string& reason) override {
    return page_->Write(data, size, reason);
  }
  bool Commit(std::string& reason) override { return page_->Commit(reason); }

 private:
  std::unique_ptr<PageStream> page_;
};

struct Conversion {
  RecordingFeedback feedback;
  ConversionState state;
  ConversionEnvironment environment;
  ConversionOutcome outcome{};

  Conversion(const std::string& source, const std::string& destination, ConversionOptions options = kStartupOptions,
             const std::string& title = "") {
    feedback.request = {source, destination, options, title};
    environment.files = SystemFileStreams();
  }
  // The page as a stream: the source is read twice.
  void StreamThePage() {
    environment.files.openPage = [](const std::string& destination, std::string& reason) {
      std::unique_ptr<PageStream> page = SystemFileStreams().openPage(destination, reason);
      return page ? std::make_unique<StreamedPage>(std::move(page)) : nullptr;
    };
  }
  Calls Run() {
    outcome = ConvertFile(feedback, state, environment);
    return WithElapsedTimeMasked(feedback.calls);
  }
};

inline const Calls kConvertedCalls = {"read request", "progress 0", "status Reading file", "disable",
                                      "status <elapsed>", "enable", "ask Show dest. file?"};
inline const Calls kReadFailedCalls = {"read request", "progress 0", "status Reading file",
                                       "error Error while reading source file", "status "};
// A source that fails once it is being read: the commands are enabled again last.
inline const Calls kReadFailedLaterCalls = {"read request", "progress 0", "status Reading file", "disable",
                                            "error Error while reading source file", "status ", "enable"};
// No time is shown for a page that was never written.
inline const Calls kWriteFailedCalls = {"read request", "progress 0", "status Reading file", "disable",
                                        "enable", "error Error while writing dest. file", "status "};

inline bool IsPercentage(const std::string& call) {
  return (call.starts_with("progress ") && call != "progress 0") || call.ends_with("% were proccessed");
}
