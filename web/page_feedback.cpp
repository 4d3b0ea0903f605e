/*
 * Turns each feedback call into one C call to the page's host, keeping no state of its own.
 */
#include "page_feedback.h"

#include "messages.h"
#include "page_host.h"

void PageFeedback::ShowStatus(const std::string& text) { TessaryShowStatus(text.c_str()); }

void PageFeedback::ShowProgress(unsigned percent) { TessaryShowProgress(percent); }

void PageFeedback::EnableCommands(bool on) { TessaryEnableCommands(on ? 1 : 0); }

void PageFeedback::ShowError(const ConversionError& error) {
  // The kind selects the message; the reason passes through unchanged, even when empty.
  TessaryShowError(MessageText(error.kind), error.reason.c_str());
}

void PageFeedback::OpenDocument(const std::string& path) { TessaryOfferPage(path.c_str()); }
