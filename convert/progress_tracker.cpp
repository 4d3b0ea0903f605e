#include "convert/progress_tracker.h"

#include "convert/messages.h"
#include "convert/progress_percentage.h"
#include "textutil/number_text.h"

std::size_t ProgressTracker::NextTest() const { return static_cast<std::size_t>(nextTest_ - pieceOutput_); }

void ProgressTracker::TestAt(std::size_t sourceIndex) {
  Test(nextTest_, pieceSource_ + sourceIndex);
  nextTest_ += kInterval;
}

void ProgressTracker::Skip() { nextTest_ += kInterval; }

void ProgressTracker::Test(std::uint64_t position, std::uint64_t sourceIndex) {
  const std::uint64_t length = position + (sourceSize_ - sourceIndex);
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
