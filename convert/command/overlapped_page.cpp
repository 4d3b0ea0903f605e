#include "overlapped_page.h"

#include <system_error>
#include <utility>

namespace {

// How long a wait spins before it sleeps, in pauses. Under Wine each
// wake-up is a round trip to its server: a wait spins for about a third of a
// millisecond first, what writing or filling a batch takes at most, mostly,
// on a quick disk. Elsewhere a wait blocks at once: with a batch queued
// behind the write under way, neither thread's wake-up delays the other.
#if defined(_WIN32)
constexpr int kSpins = 1 << 13;
#else
constexpr int kSpins = 0;
#endif

void Relax() {
#if defined(__i386__) || defined(__x86_64__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

OverlappedPage::OverlappedPage(PageStream& page, std::size_t room, std::size_t batchSize, bool threaded)
    : page_(page), batchSize_(batchSize) {
  // Without the thread, batches too: on a disk one write of 1 MiB costs far
  // less than sixteen of 64 KiB.
  buffers_[0].reset(new char[batchSize + room]);
  if (!threaded) return;
  // The thread starts last: nothing may throw once it runs.
  buffers_[1].reset(new char[batchSize + room]);
  spin_ = kSpins > 0 && std::thread::hardware_concurrency() > 1;
  try {
    writer_ = std::thread([this] { WriteInTurn(); });
  } catch (const std::system_error&) {
    // No thread to be had, as in a browser page opened from a file, whose
    // text streams in only between pieces: there batches lost more waiting
    // for the text than they saved, so each piece is written at once.
    batchSize_ = 0;
    buffers_[1].reset();
  }
}

OverlappedPage::~OverlappedPage() {
  if (!writer_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  handedOver_.notify_one();
  writer_.join();
}

bool OverlappedPage::Write(std::size_t size, std::string& reason) {
  filled_ += size;
  // A failed write stops the conversion at its next piece, not a batch later.
  if (failed_) {
    std::unique_lock lock(mutex_);
    return Written(lock, reason);
  }
  return filled_ < batchSize_ || HandOver(reason);
}

bool OverlappedPage::Finish(std::string& reason) {
  if (filled_ != 0 && !HandOver(reason)) return false;
  if (!writer_.joinable()) return true;
  std::unique_lock lock(mutex_);
  return Written(lock, reason);
}

bool OverlappedPage::HandOver(std::string& reason) {
  const char* const data = buffers_[next_].get();
  const std::size_t size = filled_;
  filled_ = 0;
  if (!writer_.joinable()) return page_.Write(data, size, reason);
  next_ ^= 1;
  const char* const next = buffers_[next_].get();
  std::unique_lock lock(mutex_);
  if (failed_) return Written(lock, reason);
  if (busy_) {
    // Behind the write under way, which the writer goes on from at once,
    // without waiting for this thread to wake.
    queued_ = data;
    queuedSize_ = size;
  } else {
    busy_ = true;
    data_ = data;
    size_ = size;
    handedOver_.notify_one();
  }
  // The caller fills the other buffer once no write reads it.
  Await(written_, lock, [this, next] { return !busy_ || data_ != next; });
  return Reported(reason);
}

// A sleep and its wake-up through the system can cost more than a short
// spin while the other thread finishes: the threads take turns about once a
// batch.
template <typename Ready>
void OverlappedPage::Await(std::condition_variable& condition, std::unique_lock<std::mutex>& lock, Ready ready) {
  if (spin_ && !ready()) {
    lock.unlock();
    for (int k = 0; k < kSpins && !ready(); ++k) Relax();
    lock.lock();
  }
  condition.wait(lock, ready);
}

bool OverlappedPage::Written(std::unique_lock<std::mutex>& lock, std::string& reason) {
  Await(written_, lock, [this] { return !busy_; });
  return Reported(reason);
}

bool OverlappedPage::Reported(std::string& reason) {
  if (thrown_) std::rethrow_exception(std::exchange(thrown_, nullptr));
  if (failed_) reason = reason_;
  return !failed_;
}

void OverlappedPage::WriteInTurn() {
  std::unique_lock lock(mutex_);
  for (;;) {
    Await(handedOver_, lock, [this] { return busy_ || stop_; });
    if (!busy_) return;
    const char* const data = data_;
    const std::size_t size = size_;
    lock.unlock();
    std::string reason;
    bool written = false;
    std::exception_ptr thrown;
    try {
      written = page_.Write(data, size, reason);
    } catch (...) {
      // Such as running out of memory: the converting thread reports it.
      thrown = std::current_exception();
    }
    lock.lock();
    if (!written) {
      failed_ = true;
      // Moved, not copied: nothing may throw outside the try.
      reason_ = std::move(reason);
      thrown_ = thrown;
    }
    // After a failure the queued batch is not written.
    if (written && queued_ != nullptr) {
      data_ = queued_;
      size_ = queuedSize_;
    } else {
      busy_ = false;
    }
    queued_ = nullptr;
    written_.notify_one();
  }
}
