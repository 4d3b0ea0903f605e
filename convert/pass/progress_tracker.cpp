#include "progress_tracker.h"

#include <algorithm>

#include "messages.h"
#include "number_text.h"
#include "progress_percentage.h"

namespace {

std::uint64_t RoundUpToInterval(std::uint64_t offset) {
  return (offset + ProgressTracker::kInterval - 1) / ProgressTracker::kInterval * ProgressTracker::kInterval;
}

}  // namespace

void ProgressTracker::StartPiece(std::size_t mostOutput) { pieceEnd_ = pieceOutput_ + mostOutput; }

std::size_t ProgressTracker::NextTest() const {
  return static_cast<std::size_t>(std::min(stop_, pieceEnd_) - pieceOutput_);
}

std::size_t ProgressTracker::TestAt(std::size_t sourceIndex) {
  if (stop_ == nextTest_) Test(nextTest_, pieceSource_ + sourceIndex);
  return Advance();
}

std::size_t ProgressTracker::Skip() { return Advance(); }

void ProgressTracker::FinishPiece(std::size_t sourceSize, std::size_t outputSize) {
  pieceSource_ += sourceSize;
  pieceOutput_ += outputSize;
  // Every byte still to come writes at least one.
  lengthFloor_ = pieceOutput_ + (sourceSize_ - pieceSource_);
  SetStop();
}

std::size_t ProgressTracker::Advance() {
  const std::size_t before = NextTest();
  const std::uint64_t stop = stop_;
  if (stop_ == nextTest_) {
    // A later test has a length of at least lengthFloor_, so Test's first
    // check rules out every position whose 100 * position + 1 stays below
    // this bound.
    const std::uint64_t threshold = (last_ + 1) * lengthFloor_;
    const std::uint64_t bound = threshold - (threshold >> 50);
    const std::uint64_t first = bound > 1 ? (bound - 1 + 99) / 100 : 0;
    nextTest_ = std::max(nextTest_ + kInterval, RoundUpToInterval(first));
  }
  stop_ = stop + kInterval;
  SetStop();
  return NextTest() - before;
}

void ProgressTracker::SetStop() {
  stop_ = std::min(nextTest_, std::max(stop_, RoundUpToInterval(pieceOutput_ + kLookAhead)));
}

void ProgressTracker::Test(std::uint64_t position, std::uint64_t sourceIndex) {
  const std::uint64_t length = position + (sourceSize_ - sourceIndex);
  lengthFloor_ = length;
  // The percentage never falls during a pass, so only a rise can change it.
  // Exact integers rule out most tests before the floating-point division;
  // the margin covers its rounding for any text below a petabyte.
  const std::uint64_t threshold = (last_ + 1) * length;
  if (100 * position + (threshold >> 50) + 1 < threshold) return;

  const unsigned percent = ProgressPercentage(position, length);
  if (percent != last_) {
    feedback_.ShowStatus(IntToText(static_cast<std::int32_t>(percent), 10) + kPercentStatusSuffix);
    feedback_.ShowProgress(percent);
  }
  last_ = percent;
}
