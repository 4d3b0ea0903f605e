#include "conversion_worker.h"

#include "window_thread_feedback.h"

ConversionWorker::~ConversionWorker() {
  // Only when the program ends without its window having closed: the system
  // ends the thread with the process.
  if (thread_.joinable()) thread_.detach();
}

void ConversionWorker::Start(HWND window, ConversionFeedback& feedback, const ConversionEnvironment& environment) {
  if (Running()) return;
  stop_ = false;
  thread_ = std::thread(&ConversionWorker::Work, this, window, std::ref(feedback), environment);
}

std::optional<ConversionState> ConversionWorker::Finish() {
  if (thread_.joinable()) thread_.join();
  if (!requestRead_) return std::nullopt;
  return state_;
}

void ConversionWorker::Work(HWND window, ConversionFeedback& target, ConversionEnvironment environment) {
  WindowThreadFeedback feedback(window, target, stop_);
  requestRead_ = false;
  try {
    // Everything after the request is reported by the conversion itself.
    ConvertFile(feedback, state_, environment);
    requestRead_ = true;
  } catch (...) {
    // Reading the request ran out of memory on the window's thread, before
    // the conversion could report it itself.
    try {
      feedback.ShowError({ErrorKind::OutOfMemory, ""});
    } catch (...) {
      // Not even the box fits: the window's status and buttons still tell.
    }
  }
  PostMessageA(window, kConversionEnded, 0, 0);
}
