// Docs for CancelSynchronousIo.
#include "conversion_worker.h"

#include "window_thread_feedback.h"

// What the window and one conversion's thread share; the thread keeps it
// alive for as long as it runs, abandoned or not.
struct ConversionWorker::Job {
  WPARAM ticket = 0;
  std::atomic<bool> stop{false};
  // Set and read on the window's thread only.
  bool abandoned = false;
  // The conversion's thread, for its blocked read to be cancelled.
  std::atomic<DWORD> threadId{0};
  // Only the conversion's thread touches them until Finish.
  ConversionState state;
  bool requestRead = false;
  ConversionOutcome outcome = ConversionOutcome::Failed;
  std::atomic<bool> ended{false};
};

ConversionWorker::~ConversionWorker() {
  // Only when the program ends without its window having closed: the system
  // ends the thread with the process.
  if (thread_.joinable()) thread_.detach();
}

void ConversionWorker::Start(HWND window, ConversionFeedback& feedback, const ConversionEnvironment& environment) {
  if (Running()) return;
  auto job = std::make_shared<Job>();
  job->ticket = ++lastTicket_;
  thread_ = std::thread(&ConversionWorker::Work, job, window, std::ref(feedback), environment);
  job_ = std::move(job);
}

void ConversionWorker::RequestStop() {
  if (!job_) return;
  job_->stop = true;
  CancelBlockedRead();
}

void ConversionWorker::CancelBlockedRead() {
  if (!job_ || !job_->threadId) return;
  // The thread cannot end meanwhile and free its id for another: it is
  // joined or detached only here, on the window's thread.
  const HANDLE thread = OpenThread(THREAD_TERMINATE, FALSE, job_->threadId);
  if (!thread) return;
  CancelSynchronousIo(thread);
  CloseHandle(thread);
}

void ConversionWorker::Abandon() {
  if (!job_) return;
  job_->stop = true;
  job_->abandoned = true;
  thread_.detach();
  job_.reset();
}

bool ConversionWorker::WaitForEnd(DWORD most) {
  const ULONGLONG limit = GetTickCount64() + most;
  while (job_ && !job_->ended) {
    if (GetTickCount64() > limit) return false;
    CancelBlockedRead();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_SENDMESSAGE);
    // Runs the sent calls only; posted messages stay queued.
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  return true;
}

bool ConversionWorker::IsRunning(WPARAM ticket) const { return job_ && job_->ticket == ticket; }

std::optional<ConversionState> ConversionWorker::Finish(ConversionOutcome* outcome) {
  if (thread_.joinable()) thread_.join();
  const std::shared_ptr<Job> job = std::move(job_);
  if (outcome) *outcome = job ? job->outcome : ConversionOutcome::Failed;
  if (!job || !job->requestRead) return std::nullopt;
  return job->state;
}

void ConversionWorker::Work(std::shared_ptr<Job> job, HWND window, ConversionFeedback& target,
                            ConversionEnvironment environment) {
  job->threadId = GetCurrentThreadId();
  WindowThreadFeedback feedback(window, target, job->stop, job->abandoned);
  try {
    // Everything after the request is reported by the conversion itself.
    job->outcome = ConvertFile(feedback, job->state, environment);
    job->requestRead = true;
  } catch (...) {
    // Reading the request ran out of memory on the window's thread, before
    // the conversion could report it itself, or reporting a failure did.
    try {
      feedback.ShowError({ErrorKind::OutOfMemory, ""});
    } catch (...) {
      // Not even the box fits: the window's status still tells.
    }
    // Reporting a failure may itself have run out of memory, before the
    // conversion could give the commands back.
    try {
      feedback.EnableCommands(true);
    } catch (...) {
    }
  }
  job->ended = true;
  PostMessageA(window, kConversionEnded, job->ticket, 0);
}
