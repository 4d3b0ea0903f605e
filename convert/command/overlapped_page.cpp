#include "overlapped_page.h"

#include <system_error>
#include <utility>

namespace {

// About a third of a millisecond: what writing or filling a batch takes
// at most, mostly, on a quick disk.
constexpr int kSpins = 1 << 13;

void Relax() {
#if defined(__i386__) || defined(__x86_64__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

OverlappedPage::OverlappedPage(PageStream& page, std::size_t room, std::size_t batchSize, bool threaded)
    : page_(page), batchSize_(batchSize) {
  if (threaded) {
    // The thread starts last: nothing may throw once it runs.
    for (auto& buffer : buffers_) buffer.reset(new char[batchSize + room]);
    spin_ = std::thread::hardware_concurrency() > 1;
    try {
      writer_ = std::thread([this] { WriteInTurn(); });
    } catch (const std::system_error&) {
      // No thread to be had, as in a browser page opened from a file.
    }
  }
  if (!writer_.joinable()) {
    // Written in turn, larger writes gain nothing: one buffer, written each time.
    batchSize_ = 0;
    buffers_[0].reset(new char[room]);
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
  std::unique_lock lock(mutex_);
  // The other buffer's write ends before this one is handed over, so that
  // the caller may fill it.
  if (!Written(lock, reason)) return false;
  busy_ = true;
  data_ = data;
  size_ = size;
  lock.unlock();
  handedOver_.notify_one();
  return true;
}

// A sleep and its wake-up through the system cost more than a short spin
// while the other thread finishes, and the threads take turns about once a
// batch: under Wine each wake-up is a round trip to its server.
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
  if (thrown_) std::rethrow_exception(std::exchange(thrown_, nullptr));
  if (failed_) reason = reason_;
  return !failed_;
}

void OverlappedPage::WriteInTurn() {
  std::unique_lock lock(mutex_);
  for (;;) {
    Await(handedOver_, lock, [this] { return busy_ || stop_; });
    if (!busy_) return;
    lock.unlock();
    std::string reason;
    bool written = false;
    std::exception_ptr thrown;
    try {
      written = page_.Write(data_, size_, reason);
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
    busy_ = false;
    written_.notify_one();
  }
}
