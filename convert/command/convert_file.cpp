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

// The system copies into a buffer on a cache line's boundary faster: 10%
// for a read of 64 KiB from a file in memory.
struct alignas(64) Piece {
  char bytes[kPieceSize];
};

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
    piece_.reset(new Piece);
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
  // emptied; where the text so far still tells its header, the page is begun
  // again under it in the same reading, and otherwise the reading goes on as
  // the first of two. written tells whether it wrote the whole body. size is
  // the source's, as the system gave it before the reading.
  std::optional<Failure> ReadOnce(SourceStream& source, std::uint64_t size, SourceScan& scan, PageStream& page,
                                  ProgressReplay& progress, bool& written) {
    std::size_t got = 0;
    if (auto failure = ReadPiece(source, got)) return failure;
    scan.Scan(piece_->bytes, got);
    // Where the system's size and the first piece disagree (files of /proc
    // say 0), the readings tell the size.
    if (!KnownBeforeTheEnd(scan) || got != std::min<std::uint64_t>(size, kPieceSize)) {
      return ScanToTheEnd(source, scan);
    }
    // Two bodies in turn: each is made before the one it follows goes, or
    // its buffers would come from the C library's heap, which keeps them
    // once they are freed (0.3 MiB more at the peak).
    std::optional<PageBody> bodies[2];
    Reading reading = Reading::Written;
    for (int turn = 0;; ++turn) {
      std::optional<PageBody>& body = bodies[turn % 2];
      state_.declaredCharset = scan.Charset(state_.request.title);
      const std::string header = Header(scan, state_.declaredCharset);
      body.emplace(state_.request.options, progress, scan.Scanner().Encoding(), state_.declaredCharset,
                   size - scan.Scanner().BomSize(), page, environment_);
      if (turn > 0) {
        bodies[(turn + 1) % 2].reset();
        if (auto failure = BeginAgain(page, progress)) return failure;
        std::string reason;
        if (!source.Rewind(reason)) return Failure{ErrorKind::ReadSource, reason};
      }
      if (auto failure = WriteText(page, header)) return failure;
      if (auto failure = WriteWhileReading(source, size, scan, *body, header, turn == 0, got, reading)) return failure;
      // Text that turns UTF-8 after a first piece of ASCII, which is common,
      // can afterwards only turn legacy, which no header can foresee.
      if (reading != Reading::Contradicted || !KnownBeforeTheEnd(scan) || scan.Size() > size) break;
    }
    if (reading == Reading::Written) {
      written = true;
      return std::nullopt;
    }
    for (std::optional<PageBody>& body : bodies) body.reset();
    if (auto failure = BeginAgain(page, progress)) return failure;
    if (reading == Reading::Contradicted) return ScanToTheEnd(source, scan);
    return std::nullopt;
  }

  // How a reading that writes the page as it goes ended.
  enum class Reading {
    Written,       // the whole body, the header holding to the end
    Contradicted,  // a piece changed what the header must be; the reading stands after it
    Shorter,       // the text ended before the size the system gave
  };

  // Writes body from the source's first byte under header, which the text
  // scanned so far tells, scanning each piece just before it is converted
  // but for the bytes the scan has seen already. Where the reading has
  // begun, its first piece, of got bytes, is in the buffer, scanned;
  // otherwise the source stands at its start.
  std::optional<Failure> WriteWhileReading(SourceStream& source, std::uint64_t size, SourceScan& scan,
                                           PageBody& body, const std::string& header, bool begun, std::size_t got,
                                           Reading& reading) {
    const std::uint64_t seen = scan.Size();
    std::uint64_t read = begun ? got : 0;
    const std::size_t bomSize = scan.Scanner().BomSize();
    std::size_t skip = bomSize;
    for (bool inBuffer = begun;; inBuffer = false) {
      if (!inBuffer) {
        if (auto failure = ReadPiece(source, got)) return failure;
        const std::size_t known = read < seen ? static_cast<std::size_t>(std::min<std::uint64_t>(got, seen - read)) : 0;
        read += got;
        scan.Scan(piece_->bytes + known, got - known);
        if (got != known && !HeaderHolds(scan, header, bomSize, size)) {
          reading = Reading::Contradicted;
          return std::nullopt;
        }
      }
      if (got == 0) break;
      const std::size_t skipped = std::min(skip, got);
      skip -= skipped;
      if (auto failure = body.Add(piece_->bytes + skipped, got - skipped)) return failure;
    }
    // The last piece left the header as it was: only a shorter source can
    // still contradict it.
    if (scan.Size() != size) {
      reading = Reading::Shorter;
      return std::nullopt;
    }
    reading = Reading::Written;
    return body.Finish();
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
      std::size_t got = 0;
      if (auto failure = ReadPiece(source, got)) return failure;
      if (got == 0) return std::nullopt;
      scan.Scan(piece_->bytes, got);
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
      std::size_t got = 0;
      if (auto failure = ReadPiece(source, got)) return failure;
      if (got == 0) break;
      read += got;
      if (read > scan.Size()) return Failure{ErrorKind::ReadSource, kSourceChanged};
      const std::size_t skipped = std::min(skip, got);
      skip -= skipped;
      if (auto failure = body.Add(piece_->bytes + skipped, got - skipped)) return failure;
    }
    if (read != scan.Size()) return Failure{ErrorKind::ReadSource, kSourceChanged};
    return body.Finish();
  }

  // The next piece, unless the host has asked to stop.
  std::optional<Failure> ReadPiece(SourceStream& source, std::size_t& got) {
    if (feedback_.StopRequested()) return kStopped;
    std::string reason;
    if (source.Read(piece_->bytes, kPieceSize, got, reason)) return std::nullopt;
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
  std::unique_ptr<Piece> piece_;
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
