#include "charset_detector.h"

#include <uchardet/uchardet.h>

#include <algorithm>

#include "charset_rules.h"

namespace {

// uchardet is given the bytes in slices this long, so that it stops soon after its verdict is settled.
constexpr std::size_t kSlice = 4096;

std::size_t HighBytes(const char* bytes, std::size_t size) {
  return static_cast<std::size_t>(
      std::count_if(bytes, bytes + size, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
}

}  // namespace

// uchardet allocates with new: running out of memory throws, as it does
// for the rest of the conversion, and no call has a failure to report.
struct CharsetDetector::Engine {
  uchardet_t detector = uchardet_new();
  ~Engine() { uchardet_delete(detector); }
};

CharsetDetector::CharsetDetector() : engine_(std::make_unique<Engine>()) {}

CharsetDetector::~CharsetDetector() = default;

void CharsetDetector::Feed(const char* piece, std::size_t size) {
  window_.append(piece, std::min(size, kRulesWindow - window_.size()));
  while (size > 0 && fed_ < kBudget && highBytesFed_ < kSettled) {
    const std::size_t slice = std::min({size, kSlice, kBudget - fed_});
    uchardet_handle_data(engine_->detector, piece, slice);
    highBytesFed_ += HighBytes(piece, slice);
    fed_ += slice;
    piece += slice;
    size -= slice;
  }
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
