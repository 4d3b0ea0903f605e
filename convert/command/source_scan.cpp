/*
 * Gathers a source's encoding, length and charset evidence piece by piece. Charset comes after the
 * last Scan for a legacy text, because asking for the detector's verdict ends its input.
 */
#include "source_scan.h"

#include "page_charset.h"

SourceScan::SourceScan(EncodingKernel kernel, const std::string& legacyCharset, const std::string& localeCharset)
    : scanner_(kernel), legacyCharset_(legacyCharset),
      localeCharset_(CharsetKnown(localeCharset) ? localeCharset : SystemLegacyCharset()) {
  if (legacyCharset.empty()) detector_.emplace();
}

void SourceScan::Scan(const char* piece, std::size_t size) {
  // The scanner goes first: the test below then sees this piece's own bytes, and the detector gets
  // the first piece beyond ASCII whole.
  scanner_.Scan(piece, size);
  // From the first byte beyond ASCII, unless a byte-order mark has decided.
  if (detector_ && scanner_.BomSize() == 0 && scanner_.Encoding() != TextEncoding::Ascii) detector_->Feed(piece, size);
  size_ += size;
}

std::string SourceScan::Charset(const std::string& title) {
  const TextEncoding encoding = scanner_.Encoding();
  const bool detect = detector_ && encoding == TextEncoding::Legacy;
  return DeclaredCharset(encoding, title,
                         detect ? detector_->Verdict(localeCharset_, scanner_.Utf8Sequences(),
                                                     scanner_.InvalidSequences())
                                : legacyCharset_);
}
