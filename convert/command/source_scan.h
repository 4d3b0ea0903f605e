// What a reading of the source learns for its page's header: the text's
// encoding and length and, for a legacy text, its charset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "charset_detector.h"
#include "encoding_kernels.h"
#include "encoding_scanner.h"

class SourceScan {
 public:
  // A legacyCharset the host names leaves nothing to detect; localeCharset
  // is the user's, for a legacy text its bytes leave unclear (empty: the
  // system's).
  SourceScan(EncodingKernel kernel, const std::string& legacyCharset, const std::string& localeCharset = "");

  // The next piece of the source, in order.
  void Scan(const char* piece, std::size_t size);

  const EncodingScanner& Scanner() const { return scanner_; }
  // The source's bytes seen so far.
  std::uint64_t Size() const { return size_; }
  // The charset the page declares for the text so far, with this title. A
  // legacy text's is known only once every piece has been seen.
  std::string Charset(const std::string& title);

 private:
  EncodingScanner scanner_;
  std::optional<CharsetDetector> detector_;
  std::string legacyCharset_;
  std::string localeCharset_;
  std::uint64_t size_ = 0;
};
