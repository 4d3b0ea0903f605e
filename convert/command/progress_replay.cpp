/*
 * Forwards a report only when its index reaches the highest count of earlier passes.
 */
#include "progress_replay.h"

#include <algorithm>

void ProgressReplay::Restart() {
  // Passes of 5 and then 2 reports still leave 5 held back.
  seen_ = std::max(seen_, reports_);
  reports_ = 0;
}

void ProgressReplay::ShowStatus(const std::string& text) {
  if (reports_ >= seen_) host_.ShowStatus(text);
}

void ProgressReplay::ShowProgress(unsigned percent) {
  if (reports_++ >= seen_) host_.ShowProgress(percent);
}
