#include "page_body.h"

#include <string>

#include "encoding_kernels.h"
#include "substitution_kernels.h"

namespace {

// What the largest piece may become, decoded and converted.
constexpr std::size_t kOutputSize = SubstitutionPass::OutputRoom(Utf16Decoder::OutputRoom(PageBody::kMostPiece));
// Each hand-over to the writer thread costs it a wake-up: 64 KiB batches
// made the program slower, 1 MiB ones faster.
constexpr std::size_t kWriteBatch = 1 << 20;

bool IsUtf16(TextEncoding encoding) {
  return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

}  // namespace

PageBody::PageBody(const ConversionOptions& options, ConversionFeedback& feedback, TextEncoding encoding,
                   std::uint64_t textSize, PageStream& page, const ConversionEnvironment& environment)
    : pass_(options, feedback, textSize, environment.passKernel.value_or(BestSubstitutionKernel())),
      textSize_(textSize),
      page_(page, kOutputSize, kWriteBatch, environment.pageWriterThread) {
  if (!IsUtf16(encoding)) return;
  decoder_.emplace(encoding == TextEncoding::Utf16Be ? ByteOrder::BigEndian : ByteOrder::LittleEndian,
                   environment.encodingKernel.value_or(BestEncodingKernel()));
  decoded_.reset(new char[Utf16Decoder::OutputRoom(kMostPiece)]);
}

std::optional<Failure> PageBody::Add(const char* bytes, std::size_t size) {
  if (!decoder_) return Convert(bytes, size);
  return Convert(decoded_.get(), decoder_->Decode(bytes, size, decoded_.get()));
}

std::optional<Failure> PageBody::Finish() {
  if (decoder_) {
    if (auto failure = Convert(decoded_.get(), decoder_->Finish(decoded_.get()))) return failure;
  }
  if (walked_ != textSize_) return Failure{ErrorKind::ReadSource, kSourceChanged};
  std::string reason;
  if (!page_.Finish(reason)) return Failure{ErrorKind::WriteDestination, reason};
  return std::nullopt;
}

std::optional<Failure> PageBody::Convert(const char* text, std::size_t size) {
  // A text longer than was measured would run the percentages past their end.
  if (size > textSize_ - walked_) return Failure{ErrorKind::ReadSource, kSourceChanged};
  walked_ += size;
  const std::size_t written = pass_.Convert(text, size, page_.Buffer());
  std::string reason;
  if (!page_.Write(written, reason)) return Failure{ErrorKind::WriteDestination, reason};
  return std::nullopt;
}
