#include "convert_file.h"

#include <memory>
#include <new>
#include <optional>
#include <stdexcept>

#include "charset_detector.h"
#include "messages.h"
#include "number_text.h"
#include "overlapped_page.h"
#include "page_charset.h"
#include "page_frame.h"
#include "substitution_pass.h"
#include "text_encoding.h"
#include "utf16_decoder.h"

namespace {

// A piece and its output fit a 512 KiB second-level cache; larger pieces
// measured slower.
constexpr std::size_t kPieceSize = 64 * 1024;

// The conversion's only working memory, whatever the source's size, with
// the OverlappedPage's two buffers of kOutputSize.
struct Buffers {
  std::unique_ptr<char[]> piece{new char[kPieceSize]};
  std::unique_ptr<char[]> decoded{new char[Utf16Decoder::OutputRoom(kPieceSize)]};
};
constexpr std::size_t kOutputSize = SubstitutionPass::OutputRoom(Utf16Decoder::OutputRoom(kPieceSize));
// Each hand-over to the writer thread costs it a wake-up: 64 KiB batches
// made the program slower, 1 MiB ones faster.
constexpr std::size_t kWriteBatch = 1 << 20;

// Why a conversion ends early: an error to show, or none when the host
// asked to stop.
struct Failure {
  std::optional<ErrorKind> kind;
  std::string reason;
};
const Failure kStopped{};

const char kSourceChanged[] = "the file changed while it was read";

void StoreRequest(const ConversionRequest& request, ConversionState& state) {
  state.sourcePath = request.sourcePath;
  state.destinationPath = request.destinationPath;
  state.options = request.options;
  state.title = request.title;
  state.declaredCharset.clear();
}

// The first reading: what the source holds decides its encoding, the
// length of the text the pass walks and, for a detector, the charset of a
// legacy text.
std::optional<Failure> ScanSource(SourceStream& source, ConversionFeedback& feedback, char* piece,
                                  EncodingScanner& scanner, CharsetDetector* detector, std::uint64_t& sourceSize) {
  std::string reason;
  sourceSize = 0;
  for (;;) {
    if (feedback.StopRequested()) return kStopped;
    std::size_t got = 0;
    if (!source.Read(piece, kPieceSize, got, reason)) return Failure{ErrorKind::ReadSource, reason};
    if (got == 0) break;
    scanner.Scan(piece, got);
    // From the first byte beyond ASCII, unless a byte-order mark has decided.
    if (detector && scanner.BomSize() == 0 && scanner.Encoding() != TextEncoding::Ascii) detector->Feed(piece, got);
    sourceSize += got;
  }
  if (!source.Rewind(reason)) return Failure{ErrorKind::ReadSource, reason};
  return std::nullopt;
}

// The second reading: each piece, decoded where the text is UTF-16, goes
// through the pass and is appended to the page, written while the next
// piece is converted. The source must be what the first reading saw.
class BodyWriter {
 public:
  BodyWriter(const ConversionState& state, ConversionFeedback& feedback, const EncodingScanner& scanner,
             PageStream& page, bool writerThread, Buffers& buffers)
      : pass_(state.options, feedback, scanner.TextSize()), feedback_(feedback), textSize_(scanner.TextSize()),
        page_(page, kOutputSize, kWriteBatch, writerThread), buffers_(buffers) {
    const TextEncoding encoding = scanner.Encoding();
    if (encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be) decoder_.emplace(encoding);
  }

  std::optional<Failure> Write(SourceStream& source, std::uint64_t sourceSize, std::size_t bomSize) {
    std::string reason;
    std::uint64_t read = 0;
    std::size_t skip = bomSize;
    for (;;) {
      if (feedback_.StopRequested()) return kStopped;
      std::size_t got = 0;
      if (!source.Read(buffers_.piece.get(), kPieceSize, got, reason)) return Failure{ErrorKind::ReadSource, reason};
      if (got == 0) break;
      read += got;
      if (read > sourceSize) return Failure{ErrorKind::ReadSource, kSourceChanged};
      const std::size_t skipped = std::min(skip, got);
      skip -= skipped;
      if (auto failure = Text(buffers_.piece.get() + skipped, got - skipped)) return failure;
    }
    if (read != sourceSize) return Failure{ErrorKind::ReadSource, kSourceChanged};
    if (decoder_) {
      if (auto failure = Convert(buffers_.decoded.get(), decoder_->Finish(buffers_.decoded.get()))) return failure;
    }
    if (walked_ != textSize_) return Failure{ErrorKind::ReadSource, kSourceChanged};
    if (!page_.Finish(reason)) return Failure{ErrorKind::WriteDestination, reason};
    return std::nullopt;
  }

 private:
  std::optional<Failure> Text(const char* bytes, std::size_t size) {
    if (!decoder_) return Convert(bytes, size);
    return Convert(buffers_.decoded.get(), decoder_->Decode(bytes, size, buffers_.decoded.get()));
  }

  std::optional<Failure> Convert(const char* text, std::size_t size) {
    // A text longer than the first reading measured would run the
    // percentages past their end.
    if (size > textSize_ - walked_) return Failure{ErrorKind::ReadSource, kSourceChanged};
    walked_ += size;
    const std::size_t written = pass_.Convert(text, size, page_.Buffer());
    std::string reason;
    if (!page_.Write(written, reason)) return Failure{ErrorKind::WriteDestination, reason};
    return std::nullopt;
  }

  SubstitutionPass pass_;
  ConversionFeedback& feedback_;
  std::optional<Utf16Decoder> decoder_;
  std::uint64_t textSize_;
  std::uint64_t walked_ = 0;
  OverlappedPage page_;
  Buffers& buffers_;
};

std::optional<Failure> WriteText(PageStream& page, const std::string& text) {
  std::string reason;
  if (page.Write(text.data(), text.size(), reason)) return std::nullopt;
  return Failure{ErrorKind::WriteDestination, reason};
}

class Conversion {
 public:
  Conversion(ConversionFeedback& feedback, ConversionState& state, const ConversionEnvironment& environment)
      : feedback_(feedback), state_(state), environment_(environment) {}

  ConversionOutcome Run() {
    feedback_.ShowProgress(0);
    feedback_.ShowStatus(kReadingFileStatus);
    std::string reason;
    std::unique_ptr<SourceStream> source = environment_.files.openSource(state_.sourcePath, reason);
    if (!source) return Failed({ErrorKind::ReadSource, reason});
    // Asked before anything is written, since the answer may be no.
    if (environment_.files.sameFile(state_.sourcePath, state_.destinationPath) &&
        !feedback_.AskYesNo(QuestionKind::ReplaceSource)) {
      feedback_.ShowStatus("");
      return ConversionOutcome::Declined;
    }

    EnableCommands(false);
    start_ = environment_.ticks();
    if (auto failure = WritePage(std::move(source))) return Failed(*failure);

    ShowElapsedTime();
    EnableCommands(true);
    if (feedback_.AskYesNo(QuestionKind::ShowPage)) feedback_.OpenDocument(state_.destinationPath);
    return ConversionOutcome::Converted;
  }

  ConversionOutcome Failed(const Failure& failure) {
    if (!failure.kind) {
      feedback_.ShowStatus(kStoppedStatus);
      if (commandsDisabled_) EnableCommands(true);
      return ConversionOutcome::Stopped;
    }
    // The page is abandoned where it failed: no time is shown, since nothing
    // was converted, and the box appears with the commands enabled.
    if (failure.kind == ErrorKind::WriteDestination) EnableCommands(true);
    feedback_.ShowError({*failure.kind, failure.reason});
    feedback_.ShowStatus("");
    if (commandsDisabled_) EnableCommands(true);
    switch (*failure.kind) {
      case ErrorKind::ReadSource: return ConversionOutcome::ReadFailed;
      case ErrorKind::WriteDestination: return ConversionOutcome::WriteFailed;
      case ErrorKind::OutOfMemory: return ConversionOutcome::OutOfMemory;
      case ErrorKind::Unexpected: break;
    }
    return ConversionOutcome::Failed;
  }

 private:
  // An unfinished page is gone when this returns.
  std::optional<Failure> WritePage(std::unique_ptr<SourceStream> source) {
    std::string reason;
    const std::unique_ptr<PageStream> page = environment_.files.openPage(state_.destinationPath, reason);
    if (!page) return Failure{ErrorKind::WriteDestination, reason};
    if (auto failure = WriteContents(*source, *page)) return failure;
    // Windows cannot replace a file that is still open, and the page may
    // replace its own source.
    source.reset();
    if (!page->Commit(reason)) return Failure{ErrorKind::WriteDestination, reason};
    if (const std::string caveat = page->Caveat(); !caveat.empty())
      feedback_.ShowStatus(kUnflushedFolderStatus + caveat);
    return std::nullopt;
  }

  std::optional<Failure> WriteContents(SourceStream& source, PageStream& page) {
    Buffers buffers;
    EncodingScanner scanner;
    // A charset the host names leaves nothing to detect.
    std::optional<CharsetDetector> detector;
    if (environment_.legacyCharset.empty()) detector.emplace();
    std::uint64_t sourceSize = 0;
    std::string reason;
    // Also a change that keeps the size, which the readings cannot tell.
    SourceIdentity before, after;
    if (!source.Identify(before, reason)) return Failure{ErrorKind::ReadSource, reason};
    if (auto failure = ScanSource(source, feedback_, buffers.piece.get(), scanner, detector ? &*detector : nullptr,
                                  sourceSize)) {
      return failure;
    }
    const bool detect = detector && scanner.Encoding() == TextEncoding::Legacy;
    const std::string legacyCharset = detect ? detector->Verdict() : environment_.legacyCharset;
    state_.declaredCharset = DeclaredCharset(scanner.Encoding(), state_.title, legacyCharset);
    const std::string header =
        PageHeader(state_.title, state_.options, state_.declaredCharset, scanner.StartsWithLineEnd());
    if (auto failure = WriteText(page, header)) return failure;
    BodyWriter body(state_, feedback_, scanner, page, environment_.pageWriterThread, buffers);
    if (auto failure = body.Write(source, sourceSize, scanner.BomSize())) return failure;
    if (!source.Identify(after, reason)) return Failure{ErrorKind::ReadSource, reason};
    if (after != before) return Failure{ErrorKind::ReadSource, kSourceChanged};
    return WriteText(page, PageFooter(state_.options));
  }

  void EnableCommands(bool on) {
    feedback_.EnableCommands(on);
    commandsDisabled_ = !on;
  }

  void ShowElapsedTime() {
    const std::uint32_t elapsed = environment_.ticks() - start_;  // wraps like the tick count
    feedback_.ShowStatus(kElapsedStatusPrefix + RealToText(elapsed * 0.001) + kElapsedStatusSuffix);
  }

  ConversionFeedback& feedback_;
  ConversionState& state_;
  const ConversionEnvironment& environment_;
  bool commandsDisabled_ = false;
  std::uint32_t start_ = 0;
};

}  // namespace

ConversionOutcome ConvertFile(ConversionFeedback& feedback, ConversionState& state,
                              const ConversionEnvironment& environment) {
  StoreRequest(feedback.ReadRequest(), state);
  Conversion conversion(feedback, state, environment);
  // The buffers and an unfinished page go with the unwinding.
  try {
    return conversion.Run();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  } catch (const std::exception& error) {
    return conversion.Failed({ErrorKind::Unexpected, error.what()});
  } catch (...) {
    return conversion.Failed({ErrorKind::Unexpected, ""});
  }
  return conversion.Failed({ErrorKind::OutOfMemory, ""});
}
