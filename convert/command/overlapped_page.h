// The page's body written from one buffer while the conversion fills the
// other, on a thread of the conversion's own that never calls the feedback.
// Without the thread the batches are written in turn; where no thread could
// be had, each piece is written at once.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "page_stream.h"

class OverlappedPage {
 public:
  // Writes to page, which nothing else writes until Finish, in batches of
  // batchSize bytes or a little more. They are written on the thread when
  // threaded is true and the system has one to give.
  OverlappedPage(PageStream& page, std::size_t room, std::size_t batchSize, bool threaded);
  // Lets the write under way end, then ends the thread.
  ~OverlappedPage();
  OverlappedPage(const OverlappedPage&) = delete;
  OverlappedPage& operator=(const OverlappedPage&) = delete;

  // Where the next bytes go: room bytes that no write still reads.
  char* Buffer() const { return buffers_[next_].get() + filled_; }
  // Takes the next size bytes at Buffer() for the page, and hands the batch
  // over to be written once it is whole; false, with the system's reason,
  // once a write has failed, this one or an earlier one, as soon as the
  // failure is known. What a write on
  // the thread throws is thrown here.
  bool Write(std::size_t size, std::string& reason);
  // Hands over the last batch and waits for every write; false, with the
  // reason, when one failed.
  bool Finish(std::string& reason);

 private:
  bool HandOver(std::string& reason);
  // Waits for every write handed over; false when one failed.
  bool Written(std::unique_lock<std::mutex>& lock, std::string& reason);
  // Under the lock: false, with the reason, when a write failed; throws what
  // one threw.
  bool Reported(std::string& reason);
  void WriteInTurn();
  // Waits under lock until ready(), which the other thread makes true
  // under it and then tells condition.
  template <typename Ready>
  void Await(std::condition_variable& condition, std::unique_lock<std::mutex>& lock, Ready ready);

  PageStream& page_;
  std::size_t batchSize_;
  std::unique_ptr<char[]> buffers_[2];
  int next_ = 0;
  std::size_t filled_ = 0;
  std::mutex mutex_;
  std::condition_variable handedOver_, written_;
  // Whether a wait begins with a spin: only in the Windows build, and not
  // where the two threads share one processor.
  bool spin_ = false;
  // Under mutex_ (busy_, data_ and stop_ also read without it, while
  // spinning, and failed_ at each write): the buffer being written, if any,
  // the one queued behind it, and how they went.
  std::atomic<bool> busy_ = false;
  std::atomic<const char*> data_ = nullptr;
  std::size_t size_ = 0;
  const char* queued_ = nullptr;
  std::size_t queuedSize_ = 0;
  std::atomic<bool> failed_ = false;
  std::string reason_;
  std::exception_ptr thrown_;
  std::atomic<bool> stop_ = false;
  std::thread writer_;
};
