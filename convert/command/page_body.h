// The body of a page: each piece of the text, decoded where it is UTF-16,
// goes through the writer of the page's style (the pass for a classic page)
// and is appended to the page, written while the next piece is converted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "conversion_environment.h"
#include "conversion_failure.h"
#include "overlapped_page.h"
#include "page_stream.h"
#include "readable_writer.h"
#include "substitution_pass.h"
#include "text_encoding.h"
#include "utf16_decoder.h"

class PageBody {
 public:
  // A text whose form for the writer (UTF-16's in UTF-8) is textSize bytes
  // long, on a page that declares charset; the percentages reach the
  // feedback.
  PageBody(const ConversionOptions& options, ConversionFeedback& feedback, TextEncoding encoding,
           const std::string& charset, std::uint64_t textSize, PageStream& page,
           const ConversionEnvironment& environment);

  // The next piece of the source's bytes, the byte-order mark left out.
  std::optional<Failure> Add(const char* bytes, std::size_t size);
  // After the last piece: what the decoder holds back, then the last writes.
  std::optional<Failure> Finish();

  // The largest piece Add takes.
  static constexpr std::size_t kMostPiece = 64 * 1024;
  // The shortest text whose page is written on a thread of its own (where
  // the environment allows one): the thread, its buffers and their
  // hand-overs cost about half a millisecond, which only a page of several
  // MiB wins back, and a page is at least as long as its text.
  static constexpr std::uint64_t kThreadFrom = 8 << 20;

 private:
  std::optional<Failure> Convert(const char* text, std::size_t size);
  std::optional<Failure> Hand(std::size_t written);
  // A readable page's percentages, one for each piece that raises them.
  void ShowProgress();

  std::optional<SubstitutionPass> pass_;
  std::optional<ReadableWriter> readable_;
  ConversionFeedback& feedback_;
  unsigned percent_ = 0;
  std::optional<Utf16Decoder> decoder_;
  std::unique_ptr<char[]> decoded_;  // for UTF-16 alone
  std::uint64_t textSize_;
  std::uint64_t walked_ = 0;
  OverlappedPage page_;
};
