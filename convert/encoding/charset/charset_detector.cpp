#include "charset_detector.h"

#include <uchardet/uchardet.h>

#include <algorithm>

#include "charset_rules.h"

// uchardet allocates with new: running out of memory throws, as it does
// for the rest of the conversion, and no call has a failure to report.
struct CharsetDetector::Engine {
  uchardet_t detector = uchardet_new();
  ~Engine() { uchardet_delete(detector); }
};

CharsetDetector::CharsetDetector() : engine_(std::make_unique<Engine>()) {}

CharsetDetector::~CharsetDetector() = default;

void CharsetDetector::Feed(const char* piece, std::size_t size) {
  size = std::min(size, kBudget - fed_);
  if (size == 0) return;
  fed_ += size;
  window_.append(piece, std::min(size, kRulesWindow - window_.size()));
  uchardet_handle_data(engine_->detector, piece, size);
}

std::string CharsetDetector::Verdict(const std::string& localeCharset, std::uint64_t utf8Sequences,
                                     std::uint64_t invalidSequences) {
  if (!ended_) {
    uchardet_data_end(engine_->detector);
    ended_ = true;
  }
  return RuledCharset({window_, uchardet_get_charset(engine_->detector), localeCharset, utf8Sequences,
                       invalidSequences});
}
