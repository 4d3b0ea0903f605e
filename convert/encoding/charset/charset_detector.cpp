#include "charset_detector.h"

#include <uchardet/uchardet.h>

#include <algorithm>

#include "charset_rules.h"

namespace {

// uchardet is given the bytes in slices this long, from the first byte on, so that
// it stops soon after its verdict is settled and says the same however a host
// cuts the text (its verdicts depend on where its input is cut).
constexpr std::size_t kSlice = 4096;

// The letters, of ASCII and bytes of 0x80 or more, of the words that hold a
// byte of 0x80 or more: what uchardet's single-byte probers read, which take
// most of its time. A word cut by the slice's end counts in two.
std::size_t WordLetters(const std::string& bytes) {
  std::size_t letters = 0, word = 0;
  bool high = false;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
      ++word;
      high = high || b >= 0x80;
    } else {
      if (high) letters += word;
      word = 0, high = false;
    }
  }
  return letters + (high ? word : 0);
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
  while (size > 0 && fed_ < kBudget && lettersFed_ < kSettled) {
    const std::size_t take = std::min({size, kSlice - slice_.size(), kBudget - fed_});
    slice_.append(piece, take);
    fed_ += take;
    piece += take;
    size -= take;
    if (slice_.size() == kSlice) FeedSlice();
  }
}

void CharsetDetector::FeedSlice() {
  uchardet_handle_data(engine_->detector, slice_.data(), slice_.size());
  lettersFed_ += WordLetters(slice_);
  slice_.clear();
}

std::string CharsetDetector::Verdict(const std::string& localeCharset, std::uint64_t utf8Sequences,
                                     std::uint64_t invalidSequences) {
  if (!ended_) {
    if (!slice_.empty()) FeedSlice();
    uchardet_data_end(engine_->detector);
    ended_ = true;
  }
  return RuledCharset({window_, uchardet_get_charset(engine_->detector), localeCharset, utf8Sequences,
                       invalidSequences});
}
