// Runs one conversion at a time on a thread of its own, so that the window
// keeps answering while a long text converts; the conversion reaches the
// window only through a WindowThreadFeedback.
#pragma once

#include <windows.h>

#include <atomic>
#include <optional>
#include <thread>

#include "convert_file.h"

// Posted to the window when the conversion has returned.
inline constexpr UINT kConversionEnded = WM_APP + 2;

class ConversionWorker {
 public:
  ConversionWorker() = default;
  ConversionWorker(const ConversionWorker&) = delete;
  ConversionWorker& operator=(const ConversionWorker&) = delete;
  ~ConversionWorker();

  // Starts converting what feedback's ReadRequest gives; feedback is the
  // window's own, called on its thread only. Nothing starts while a
  // conversion runs.
  void Start(HWND window, ConversionFeedback& feedback, const ConversionEnvironment& environment);
  // From Start until Finish.
  bool Running() const { return thread_.joinable(); }
  // The conversion stops before its next piece.
  void RequestStop() { stop_ = true; }
  // On kConversionEnded: waits for the thread, which has nothing left to do,
  // and gives what the conversion worked on; nothing when it could not even
  // read its request.
  std::optional<ConversionState> Finish();

 private:
  void Work(HWND window, ConversionFeedback& feedback, ConversionEnvironment environment);

  std::thread thread_;
  std::atomic<bool> stop_{false};
  // Only the conversion's thread touches them until Finish.
  ConversionState state_;
  bool requestRead_ = false;
};
