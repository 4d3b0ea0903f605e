// Runs one conversion at a time on a thread of its own, so that the window
// keeps answering while a long text converts; the conversion reaches the
// window only through a WindowThreadFeedback.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "convert_file.h"

// Posted to the window when the conversion has returned, with its ticket in wParam.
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
  // From Start until Finish or Abandon.
  bool Running() const { return job_ != nullptr; }
  // The conversion stops before its next piece, and a read it is blocked in
  // (a device, a pipe nobody writes to) is cancelled.
  void RequestStop();
  // Cancels a blocked read once more: one that began after the last try.
  void CancelBlockedRead();
  // Leaves a conversion whose read cannot be cancelled on its thread: it
  // reaches the window no more, and stops, removing its unfinished page,
  // once its read returns.
  void Abandon();
  // Runs the calls the conversion sends to the window until it has returned,
  // cancelling a blocked read meanwhile; false when it still runs after
  // most milliseconds.
  bool WaitForEnd(DWORD most);
  // Whether a kConversionEnded with this ticket is the running conversion's,
  // not one abandoned before.
  bool IsRunning(WPARAM ticket) const;
  // On kConversionEnded: waits for the thread, which has nothing left to do,
  // and gives what the conversion worked on, nothing when it could not even
  // read its request, and sets outcome to how it ended.
  std::optional<ConversionState> Finish(ConversionOutcome* outcome = nullptr);

 private:
  struct Job;
  static void Work(std::shared_ptr<Job> job, HWND window, ConversionFeedback& feedback,
                   ConversionEnvironment environment);

  std::shared_ptr<Job> job_;
  std::thread thread_;
  WPARAM lastTicket_ = 0;
};
