#include "overlapped_page.h"

#include <system_error>

OverlappedPage::OverlappedPage(PageStream& page, std::size_t room, std::size_t batchSize, bool threaded)
    : page_(page), batchSize_(batchSize) {
  if (threaded) {
    // The thread starts last: nothing may throw once it runs.
    for (auto& buffer : buffers_) buffer.reset(new char[batchSize + room]);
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
  return filled_ < batchSize_ || HandOver(reason);
}

bool OverlappedPage::Finish(std::string& reason) {
  if (filled_ != 0 && !HandOver(reason)) return false;
  if (!writer_.joinable()) return true;
  std::unique_lock lock(mutex_);
  written_.wait(lock, [this] { return !busy_; });
  if (failed_) reason = reason_;
  return !failed_;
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
  written_.wait(lock, [this] { return !busy_; });
  if (failed_) {
    reason = reason_;
    return false;
  }
  busy_ = true;
  data_ = data;
  size_ = size;
  lock.unlock();
  handedOver_.notify_one();
  return true;
}

void OverlappedPage::WriteInTurn() {
  std::unique_lock lock(mutex_);
  for (;;) {
    handedOver_.wait(lock, [this] { return busy_ || stop_; });
    if (!busy_) return;
    lock.unlock();
    std::string reason;
    const bool written = page_.Write(data_, size_, reason);
    lock.lock();
    if (!written) {
      failed_ = true;
      reason_ = reason;
    }
    busy_ = false;
    written_.notify_one();
  }
}
