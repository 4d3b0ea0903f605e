#include "window_thread_feedback.h"

#include <optional>
#include <type_traits>

void RunSentCall(LPARAM lParam) {
  SentCall& call = *reinterpret_cast<SentCall*>(lParam);
  try {
    call.run(call.work);
  } catch (...) {
    call.failure = std::current_exception();
  }
}

template <class Work>
auto WindowThreadFeedback::OnWindowThread(Work work) {
  using Result = std::invoke_result_t<Work&>;
  // A call that cannot reach the window (it is gone) gives the default answer.
  std::conditional_t<std::is_void_v<Result>, bool, Result> result{};
  auto run = [&] {
    if constexpr (std::is_void_v<Result>)
      work();
    else
      result = work();
  };
  SentCall call{[](void* work) { (*static_cast<decltype(run)*>(work))(); }, &run, nullptr};
  SendMessageA(window_, kRunSentCall, 0, reinterpret_cast<LPARAM>(&call));
  if (call.failure) std::rethrow_exception(call.failure);
  if constexpr (!std::is_void_v<Result>) return result;
}

ConversionRequest WindowThreadFeedback::ReadRequest() {
  return OnWindowThread([this] { return target_.ReadRequest(); });
}

void WindowThreadFeedback::ShowStatus(const std::string& text) {
  OnWindowThread([&] { target_.ShowStatus(text); });
}

void WindowThreadFeedback::ShowProgress(unsigned percent) {
  OnWindowThread([&] { target_.ShowProgress(percent); });
}

void WindowThreadFeedback::EnableCommands(bool on) {
  OnWindowThread([&] { target_.EnableCommands(on); });
}

void WindowThreadFeedback::ShowError(const ConversionError& error) {
  OnWindowThread([&] { target_.ShowError(error); });
}

bool WindowThreadFeedback::AskYesNo(QuestionKind question) {
  return OnWindowThread([&] { return target_.AskYesNo(question); });
}

void WindowThreadFeedback::OpenDocument(const std::string& path) {
  OnWindowThread([&] { target_.OpenDocument(path); });
}
