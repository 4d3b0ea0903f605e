#include "charset_detector.h"

#include <uchardet/uchardet.h>

#include <algorithm>

#include "charset_table.h"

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
  highBytes_ += static_cast<std::size_t>(
      std::count_if(piece, piece + size, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
  uchardet_handle_data(engine_->detector, piece, size);
}

std::string CharsetDetector::Verdict() {
  if (!ended_) {
    uchardet_data_end(engine_->detector);
    ended_ = true;
  }
  if (highBytes_ < kLeastEvidence) return "";
  std::string name = uchardet_get_charset(engine_->detector);
  // uchardet's one name for an encoding of the table that is none of its
  // labels: Unified Hangul Code, Windows code page 949.
  if (name == "UHC") name = "windows-949";
  const CharsetEntry* charset = FindCharset(name);
  // It is asked about texts that are not UTF-8; it says UTF-8 once a few
  // sequences in a row were valid, as they now and then are in texts of
  // the double-byte charsets.
  return charset && !IsUtf8(*charset) ? charset->name : "";
}
