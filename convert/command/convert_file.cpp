#include "convert_file.h"

#include <memory>
#include <new>
#include <optional>
#include <stdexcept>

#include "conversion_failure.h"
#include "encoding_kernels.h"
#include "messages.h"
#include "number_text.h"
#include "page_body.h"
#include "page_frame.h"
#include "progress_replay.h"
#include "source_scan.h"

namespace {

// A piece and its output fit a 512 KiB second-level cache; larger pieces
// measured slower.
constexpr std::size_t kPieceSize = PageBody::kMostPiece;

void StoreRequest(const ConversionRequest& request, ConversionState& state) {
  state.request = request;
  state.declaredCharset.clear();
}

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
    std::unique_ptr<SourceStream> source = environment_.files.openSource(state_.request.sourcePath, reason);
    if (!source) return Failed(ReadFailure(reason));
    // Asked before anything is written, since the answer may be no.
    if (environment_.files.sameFile(state_.request.sourcePath, state_.request.destinationPath) &&
        !feedback_.AskYesNo(QuestionKind::ReplaceSource)) {
      feedback_.ShowStatus("");
      return ConversionOutcome::Declined;
    }

    EnableCommands(false);
    start_ = environment_.ticks();
    if (auto failure = WritePage(std::move(source))) return Failed(*failure);

    ShowElapsedTime();
    EnableCommands(true);
    if (feedback_.AskYesNo(QuestionKind::ShowPage)) feedback_.OpenDocument(state_.request.destinationPath);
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
    const std::unique_ptr<PageStream> page = environment_.files.openPage(state_.request.destinationPath, reason);
    if (!page) return Failure{ErrorKind::WriteDestination, reason};
    if (auto failure = WriteContents(*source, *page)) return failure;
    // Windows cannot replace a file that is still open, and the page may
    // replace its own source.
    source.reset();
    // A host that gave up waiting for a read has told its user the
    // destination stays as it was.
    if (feedback_.StopRequested()) return kStopped;
    if (!page->Commit(reason)) return Failure{ErrorKind::WriteDestination, reason};
    if (const std::string caveat = page->Caveat(); !caveat.empty())
      feedback_.ShowStatus(kUnflushedFolderStatus + caveat);
    return std::nullopt;
  }

  std::optional<Failure> WriteContents(SourceStream& source, PageStream& page) {
    piece_.reset(new char[kPieceSize]);
    std::string reason;
    // Also a change that keeps the size, which the readings cannot tell.
    SourceIdentity before, after;
    if (!source.Identify(before, reason)) return Failure{ErrorKind::ReadSource, reason};
    SourceScan scan(environment_.encodingKernel.value_or(BestEncodingKernel()), environment_.legacyCharset,
                    environment_.localeCharset);
    ProgressReplay progress(feedback_);
    bool written = false;
    if (page.CanRestart()) {
      if (auto failure = ReadOnce(source, before.size, scan, page, progress, written)) return failure;
    } else if (auto failure = ScanToTheEnd(source, scan)) {
      return failure;
    }
    if (!written) {
      if (auto failure = ReadAgain(source, scan, page, progress)) return failure;
    }
    if (!source.Identify(after, reason)) return Failure{ErrorKind::ReadSource, reason};
    if (after != before) return Failure{ErrorKind::ReadSource, kSourceChanged};
    return WriteText(page, PageFooter(state_.request.options));
  }

  // One reading, for a page that can be begun again: the header is written
  // from what the first piece shows, and each piece is scanned just before
  // it is converted. Where a later byte contradicts the header, the page is
  // emptied and the reading goes on as the first of two; written tells
  // whether it wrote the whole body. size is the source's, as the system
  // gave it before the reading.
  std::optional<Failure> ReadOnce(SourceStream& source, std::uint64_t size, SourceScan& scan, PageStream& page,
                                  ProgressReplay& progress, bool& written) {
    std::optional<PageBody> body;
    std::string header;
    std::size_t bomSize = 0;
    for (bool first = true;; first = false) {
      if (feedback_.StopRequested()) return kStopped;
      std::size_t got = 0;
      if (auto failure = Read(source, got)) return failure;
      scan.Scan(piece_.get(), got);
      if (first) {
        // Where the system's size and the first piece disagree (files of
        // /proc say 0), the readings tell the size.
        if (!KnownBeforeTheEnd(scan) || got != std::min<std::uint64_t>(size, kPieceSize)) {
          return ScanToTheEnd(source, scan);
        }
        bomSize = scan.Scanner().BomSize();
        state_.declaredCharset = scan.Charset(state_.request.title);
        header = Header(scan, state_.declaredCharset);
        if (auto failure = WriteText(page, header)) return failure;
        body.emplace(state_.request.options, progress, scan.Scanner().Encoding(), state_.declaredCharset,
                     size - bomSize, page, environment_);
      } else if (got != 0 && !HeaderHolds(scan, header, bomSize, size)) {
        body.reset();
        if (auto failure = BeginAgain(page, progress)) return failure;
        return ScanToTheEnd(source, scan);
      }
      if (got == 0) break;
      const std::size_t skipped = first ? bomSize : 0;
      if (auto failure = body->Add(piece_.get() + skipped, got - skipped)) return failure;
    }
    // The last piece left the header as it was: only a shorter source can
    // still contradict it.
    if (scan.Size() != size) {
      body.reset();
      return BeginAgain(page, progress);
    }
    written = true;
    return body->Finish();
  }

  // Whether the text so far tells its page's header before its end: ASCII
  // and UTF-8 do; a legacy text's charset and UTF-16's length are known
  // only once every piece has been seen.
  static bool KnownBeforeTheEnd(const SourceScan& scan) {
    const TextEncoding encoding = scan.Scanner().Encoding();
    return encoding == TextEncoding::Ascii || encoding == TextEncoding::Utf8;
  }

  // Whether the text so far gives the page the header written and the
  // byte-order mark left out, and is no longer than the source was.
  bool HeaderHolds(SourceScan& scan, const std::string& header, std::size_t bomSize, std::uint64_t size) {
    return KnownBeforeTheEnd(scan) && scan.Size() <= size && scan.Scanner().BomSize() == bomSize &&
           Header(scan, scan.Charset(state_.request.title)) == header;
  }

  // What the abandoned page showed is not shown again.
  std::optional<Failure> BeginAgain(PageStream& page, ProgressReplay& progress) {
    std::string reason;
    if (!page.Restart(reason)) return Failure{ErrorKind::WriteDestination, reason};
    progress.Restart();
    return std::nullopt;
  }

  // The first reading, or the rest of it: every piece scanned.
  std::optional<Failure> ScanToTheEnd(SourceStream& source, SourceScan& scan) {
    for (;;) {
      if (feedback_.StopRequested()) return kStopped;
      std::size_t got = 0;
      if (auto failure = Read(source, got)) return failure;
      if (got == 0) return std::nullopt;
      scan.Scan(piece_.get(), got);
    }
  }

  // The second reading: the page from what the first learnt, from the
  // source's first byte. The source must be what the first reading saw.
  std::optional<Failure> ReadAgain(SourceStream& source, SourceScan& scan, PageStream& page,
                                   ProgressReplay& progress) {
    std::string reason;
    if (!source.Rewind(reason)) return Failure{ErrorKind::ReadSource, reason};
    state_.declaredCharset = scan.Charset(state_.request.title);
    if (auto failure = WriteText(page, Header(scan, state_.declaredCharset))) return failure;
    const EncodingScanner& scanner = scan.Scanner();
    PageBody body(state_.request.options, progress, scanner.Encoding(), state_.declaredCharset, scanner.TextSize(),
                  page, environment_);
    std::uint64_t read = 0;
    std::size_t skip = scanner.BomSize();
    for (;;) {
      if (feedback_.StopRequested()) return kStopped;
      std::size_t got = 0;
      if (auto failure = Read(source, got)) return failure;
      if (got == 0) break;
      read += got;
      if (read > scan.Size()) return Failure{ErrorKind::ReadSource, kSourceChanged};
      const std::size_t skipped = std::min(skip, got);
      skip -= skipped;
      if (auto failure = body.Add(piece_.get() + skipped, got - skipped)) return failure;
    }
    if (read != scan.Size()) return Failure{ErrorKind::ReadSource, kSourceChanged};
    return body.Finish();
  }

  std::optional<Failure> Read(SourceStream& source, std::size_t& got) {
    std::string reason;
    if (source.Read(piece_.get(), kPieceSize, got, reason)) return std::nullopt;
    return ReadFailure(reason);
  }

  // A host may cancel a read that blocks when it asks to stop: the read
  // fails, and the conversion has stopped.
  Failure ReadFailure(const std::string& reason) {
    if (feedback_.StopRequested()) return kStopped;
    return Failure{ErrorKind::ReadSource, reason};
  }

  std::string Header(const SourceScan& scan, const std::string& charset) const {
    return PageHeader(state_.request.title, state_.request.options, charset, scan.Scanner().StartsWithLineEnd());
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
  // The conversion's one piece of the source, whatever its size.
  std::unique_ptr<char[]> piece_;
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
