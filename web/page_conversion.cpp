// What the page's worker script calls: one conversion of the source it
// holds, the charset the page declared, the text of a stop.
#include <emscripten/emscripten.h>

#include "browser_file_streams.h"
#include "convert_file.h"
#include "locale_charset.h"
#include "messages.h"
#include "page_feedback.h"

namespace {

// What the last conversion worked on, for the charset it declared.
ConversionState state;

}  // namespace

extern "C" {

// The switches in the window's order: PRE, BR, spaces, angle brackets,
// quotes, ampersands (a readable page uses none of them); language is the
// browser's (navigator.language). Gives the ConversionOutcome.
EMSCRIPTEN_KEEPALIVE int TessaryConvert(const char* sourceName, const char* destinationName, const char* title,
                                        int usePreTag, int insertBrTags, int replaceSpaces,
                                        int replaceAngleBrackets, int replaceQuotes, int replaceAmpersands,
                                        int readable, int lineNumbers, const char* legacyCharset,
                                        const char* language) {
  ConversionRequest request;
  request.sourcePath = sourceName;
  request.destinationPath = destinationName;
  request.title = title;
  request.options = {.replaceSpaces = replaceSpaces != 0,
                     .replaceQuotes = replaceQuotes != 0,
                     .replaceAngleBrackets = replaceAngleBrackets != 0,
                     .replaceAmpersands = replaceAmpersands != 0,
                     .usePreTag = usePreTag != 0,
                     .insertBrTags = insertBrTags != 0,
                     .style = readable != 0 ? PageStyle::Readable : PageStyle::Classic,
                     .lineNumbers = lineNumbers != 0};
  PageFeedback feedback(std::move(request));
  ConversionEnvironment environment;
  environment.files = BrowserFileStreams();
  environment.legacyCharset = legacyCharset;
  // A browser's locale is its language, which the page hands in.
  environment.localeCharset = LegacyCharsetOfLanguage(language);
  return static_cast<int>(ConvertFile(feedback, state, environment));
}

EMSCRIPTEN_KEEPALIVE const char* TessaryDeclaredCharset() { return state.declaredCharset.c_str(); }

// What the page shows when its Cancel has ended a conversion.
EMSCRIPTEN_KEEPALIVE const char* TessaryStoppedStatus() { return kStoppedStatus; }
}
