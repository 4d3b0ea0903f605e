/*
 * Runs a conversion wholly in memory: the request is copied into the state, the source is read
 * into its document text, and the finished page takes that text's place before it is written out.
 * BuildPage covers everything up to the finished page and reports its own read failure or refusal.
 * ConvertFile turns exhausted memory into an outcome, and touches the destination only after a
 * successful build.
 */
#include "convert/convert_file.h"

#include <new>
#include <stdexcept>

#include "convert/messages.h"
#include "convert/milliseconds.h"
#include "convert/page_frame.h"
#include "convert/replace_file.h"
#include "convert/substitute_characters.h"
#include "textutil/number_text.h"
#include "textutil/read_whole_file.h"

namespace {

void StoreRequest(const ConversionRequest& request, ConversionState& state) {
  state.sourcePath = request.sourcePath;
  state.destinationPath = request.destinationPath;
  state.options = request.options;
  state.title = request.title;
}

// Swapping with an empty string gives the buffer back, whereas clear() may keep its capacity.
void ReleaseText(std::string& text) { std::string().swap(text); }

// Reads the source and converts it into the page; the buttons are disabled
// while the text is converted.
ConversionOutcome BuildPage(ConversionFeedback& feedback, ConversionState& state, bool& commandsDisabled) {
  feedback.ShowProgress(0);
  feedback.ShowStatus(kReadingFileStatus);
  if (!ReadWholeFile(state.sourcePath, state.documentText)) {
    feedback.ShowError({ErrorKind::ReadSource, ""});
    feedback.ShowStatus("");
    return ConversionOutcome::ReadFailed;
  }
  // Asked before any work is done, since the answer may be no.
  if (IsSameFile(state.sourcePath, state.destinationPath) && !feedback.AskYesNo(QuestionKind::ReplaceSource)) {
    feedback.ShowStatus("");
    return ConversionOutcome::Declined;
  }

  feedback.EnableCommands(false);
  // Tells ConvertFile, should an exception leave this function, that the commands still have to be
  // enabled again.
  commandsDisabled = true;
  const std::uint32_t start = MillisecondTicks();
  std::string page = SubstitutedPage(state.documentText, state.options, feedback,
                                     PageHeader(state.title, state.options), PageFooter(state.options));
  state.documentText = std::move(page);
  // Unsigned subtraction survives a wrap: from 0xFFFFFFF0 to 0x10 gives 32 ms.
  const std::uint32_t elapsed = MillisecondTicks() - start;  // wraps like the tick count
  feedback.ShowStatus(kElapsedStatusPrefix + RealToText(elapsed * 0.001) + kElapsedStatusSuffix);
  feedback.EnableCommands(true);
  commandsDisabled = false;
  return ConversionOutcome::Converted;
}

}  // namespace

ConversionOutcome ConvertFile(ConversionFeedback& feedback, ConversionState& state) {
  StoreRequest(feedback.ReadRequest(), state);

  // Declared outside the try block so that its value outlives the exception.
  bool commandsDisabled = false;
  ConversionOutcome outcome;
  try {
    outcome = BuildPage(feedback, state, commandsDisabled);
  } catch (const std::bad_alloc&) {
    outcome = ConversionOutcome::OutOfMemory;
  } catch (const std::length_error&) {
    // A string asked to grow beyond its maximum size throws this instead of bad_alloc.
    outcome = ConversionOutcome::OutOfMemory;
  }
  if (outcome == ConversionOutcome::OutOfMemory) {
    // Free the working text first: the message box needs memory too.
    ReleaseText(state.documentText);
    feedback.ShowError({ErrorKind::OutOfMemory, ""});
    feedback.ShowStatus("");
    if (commandsDisabled) feedback.EnableCommands(true);
  }
  // The other outcomes have been reported by now, and the document text holds no page to write.
  if (outcome != ConversionOutcome::Converted) return outcome;

  if (!ReplaceFileContents(state.destinationPath, state.documentText)) {
    feedback.ShowError({ErrorKind::WriteDestination, ""});
    feedback.ShowStatus("");
    return ConversionOutcome::WriteFailed;
  }
  if (feedback.AskYesNo(QuestionKind::ShowPage)) feedback.OpenDocument(state.destinationPath);
  return ConversionOutcome::Converted;
}
