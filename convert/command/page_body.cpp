/*
 * Turns the pieces of a text into the body of a page: each goes through a decoder if the source is
 * UTF-16, then through whichever of two writers the page's style chose, straight into the page's
 * buffer. Add and Finish share Convert, which counts the text against the size measured
 * beforehand, and Hand, which passes on what was written. Finish must follow the last piece, since
 * only there are the total length checked and the last batch written.
 */
#include "page_body.h"

#include <string>

#include "encoding_kernels.h"
#include "messages.h"
#include "number_text.h"
#include "progress_percentage.h"
#include "substitution_kernels.h"

namespace {

// What the largest piece may become, decoded and converted.
constexpr std::size_t kClassicOutputSize = SubstitutionPass::OutputRoom(Utf16Decoder::OutputRoom(PageBody::kMostPiece));
constexpr std::size_t kReadableOutputSize = ReadableWriter::OutputRoom(Utf16Decoder::OutputRoom(PageBody::kMostPiece));
// Each hand-over to the writer thread costs it a wake-up: 64 KiB batches
// made the program slower, 1 MiB ones faster.
constexpr std::size_t kWriteBatch = 1 << 20;

bool IsUtf16(TextEncoding encoding) {
  return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

}  // namespace

PageBody::PageBody(const ConversionOptions& options, ConversionFeedback& feedback, TextEncoding encoding,
                   const std::string& charset, std::uint64_t textSize, PageStream& page,
                   const ConversionEnvironment& environment)
    : feedback_(feedback),
      textSize_(textSize),
      page_(page, options.style == PageStyle::Readable ? kReadableOutputSize : kClassicOutputSize, kWriteBatch,
            environment.pageWriterThread && textSize >= kThreadFrom) {
  if (options.style == PageStyle::Readable) {
    readable_.emplace(StepsOfCharset(charset), environment.specialByteKernel.value_or(BestSpecialByteKernel()));
  } else {
    pass_.emplace(options, feedback, textSize, environment.passKernel.value_or(BestSubstitutionKernel()));
  }
  if (!IsUtf16(encoding)) return;
  decoder_.emplace(encoding == TextEncoding::Utf16Be ? ByteOrder::BigEndian : ByteOrder::LittleEndian,
                   environment.encodingKernel.value_or(BestEncodingKernel()));
  // One buffer serves every piece, with room for kMostPiece bytes decoded, which is why Add takes
  // no longer piece.
  decoded_.reset(new char[Utf16Decoder::OutputRoom(kMostPiece)]);
}

std::optional<Failure> PageBody::Add(const char* bytes, std::size_t size) {
  if (!decoder_) return Convert(bytes, size);
  return Convert(decoded_.get(), decoder_->Decode(bytes, size, decoded_.get()));
}

std::optional<Failure> PageBody::Finish() {
  if (decoder_) {
    // What the decoder still held counts towards the length too, so it is converted before the
    // comparison below.
    if (auto failure = Convert(decoded_.get(), decoder_->Finish(decoded_.get()))) return failure;
  }
  // Convert refuses a text that has grown; this finds one that has shrunk, such as 990 bytes
  // walked of 1000 measured.
  if (walked_ != textSize_) return Failure{ErrorKind::ReadSource, kSourceChanged};
  if (readable_) {
    if (auto failure = Hand(readable_->Finish(page_.Buffer()))) return failure;
  }
  std::string reason;
  if (!page_.Finish(reason)) return Failure{ErrorKind::WriteDestination, reason};
  return std::nullopt;
}

std::optional<Failure> PageBody::Convert(const char* text, std::size_t size) {
  // A text longer than was measured would run the percentages past their end.
  if (size > textSize_ - walked_) return Failure{ErrorKind::ReadSource, kSourceChanged};
  // The check above keeps walked_ from passing textSize_, so its subtraction cannot wrap: with 90
  // of 100 bytes walked, a piece of 11 is refused and one of 10 is taken.
  walked_ += size;
  // The pass was given the feedback itself, so ShowProgress is called for the readable writer
  // alone.
  if (pass_) return Hand(pass_->Convert(text, size, page_.Buffer()));
  const std::size_t written = readable_->Write(text, size, page_.Buffer());
  ShowProgress();
  return Hand(written);
}

std::optional<Failure> PageBody::Hand(std::size_t written) {
  std::string reason;
  // With the writer thread, the failure may be that of an earlier batch.
  if (!page_.Write(written, reason)) return Failure{ErrorKind::WriteDestination, reason};
  return std::nullopt;
}

void PageBody::ShowProgress() {
  // For an empty text textSize_ is 0 as well, and no percentage can be taken of it.
  if (walked_ == 0) return;
  const unsigned percent = ProgressPercentage(walked_, textSize_);
  if (percent == percent_) return;
  percent_ = percent;
  feedback_.ShowStatus(IntToText(static_cast<std::int32_t>(percent), 10) + kPercentStatusSuffix);
  feedback_.ShowProgress(percent);
}
