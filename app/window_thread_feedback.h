// The feedback a conversion on a thread of its own gives: each call is sent to
// the window and made on the window's thread, which owns the controls, while
// the conversion waits; a stop is asked for through a flag.
#pragma once

#include <windows.h>

#include <atomic>
#include <exception>

#include "conversion_feedback.h"

// The window runs a sent call when it gets this message, with the call in lParam.
inline constexpr UINT kRunSentCall = WM_APP + 1;

struct SentCall {
  void (*run)(void* work);
  void* work;
  // Set on the window's thread when the conversion was abandoned: the call
  // is not run, and gives the default answer.
  const bool* abandoned;
  // What the call threw on the window's thread, thrown again on the conversion's.
  std::exception_ptr failure;
};

// On the window's thread, for kRunSentCall.
void RunSentCall(LPARAM call);
// Whether the window's thread is inside a sent call, such as a box it shows.
bool SentCallRunning();

class WindowThreadFeedback final : public ConversionFeedback {
 public:
  // target is the window's own feedback, only ever called on its thread;
  // abandoned is read there too.
  WindowThreadFeedback(HWND window, ConversionFeedback& target, const std::atomic<bool>& stop, const bool& abandoned)
      : window_(window), target_(target), stop_(stop), abandoned_(abandoned) {}

  ConversionRequest ReadRequest() override;
  void ShowStatus(const std::string& text) override;
  void ShowProgress(unsigned percent) override;
  void EnableCommands(bool on) override;
  void ShowError(const ConversionError& error) override;
  bool AskYesNo(QuestionKind question) override;
  void OpenDocument(const std::string& path) override;
  bool StopRequested() override { return stop_; }

 private:
  // Runs work on the window's thread and gives its result.
  template <class Work>
  auto OnWindowThread(Work work);
  // Sends work to the window and waits until the window has run it.
  template <class Work>
  void Send(Work& work);

  HWND window_;
  ConversionFeedback& target_;
  const std::atomic<bool>& stop_;
  const bool& abandoned_;
};
