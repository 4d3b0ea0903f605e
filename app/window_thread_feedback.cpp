/*
 * Carries calls from the conversion's thread to the window's and brings back their result or
 * exception. The overrides wrap the target's method in a lambda for OnWindowThread, and Send puts
 * a SentCall pointing to it in a message that RunSentCall answers. The SentCall and the work can
 * live on the sender's stack because SendMessageA returns only when the message has been handled.
 */
#include "window_thread_feedback.h"

#include <type_traits>

namespace {

// A count, so that an outer call still shows as running when one nested in it ends.
int sentCallsRunning = 0;

}  // namespace

void RunSentCall(LPARAM lParam) {
  SentCall& call = *reinterpret_cast<SentCall*>(lParam);
  if (*call.abandoned) return;
  ++sentCallsRunning;
  // Caught here, an exception neither unwinds through the window procedure nor skips the decrement
  // below.
  try {
    call.run(call.work);
  } catch (...) {
    call.failure = std::current_exception();
  }
  --sentCallsRunning;
}

bool SentCallRunning() { return sentCallsRunning > 0; }

template <class Work>
void WindowThreadFeedback::Send(Work& work) {
  // The lambda captures nothing, so it converts to the plain function pointer and restores the
  // type that void* lost.
  SentCall call{[](void* sent) { (*static_cast<Work*>(sent))(); }, &work, &abandoned_, nullptr};
  SendMessageA(window_, kRunSentCall, 0, reinterpret_cast<LPARAM>(&call));
  if (call.failure) std::rethrow_exception(call.failure);
}

template <class Work>
auto WindowThreadFeedback::OnWindowThread(Work work) {
  if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
    Send(work);
  } else {
    // A call that cannot reach the window gives the default answer.
    std::invoke_result_t<Work&> result{};
    auto answer = [&] { result = work(); };
    Send(answer);
    return result;
  }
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
