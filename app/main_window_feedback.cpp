#include "main_window_feedback.h"

#include <windows.h>
#include <shellapi.h>

#include "application.h"
#include "messages.h"

namespace {

const char kCaption[] = "Tessary";

// Checked and indeterminate both count as on.
bool IsOn(iCheckBox& box) { return box.GetCheck() != 0; }

}  // namespace

ConversionRequest MainWindowFeedback::ReadRequest() {
  ConversionRequest request;
  request.sourcePath = app.sourceEdit.GetText();
  request.destinationPath = app.destinationEdit.GetText();
  request.options.replaceSpaces = IsOn(app.spacesSwitch);
  request.options.replaceAngleBrackets = IsOn(app.angleBracketsSwitch);
  request.options.replaceQuotes = IsOn(app.quotesSwitch);
  request.options.usePreTag = IsOn(app.preTagSwitch);
  request.options.insertBrTags = IsOn(app.brTagsSwitch);
  request.options.replaceAmpersands = IsOn(app.ampersandsSwitch);
  request.title = app.titleEdit.GetText();
  return request;
}

void MainWindowFeedback::ShowStatus(const std::string& text) { app.statusLabel.SetText(text); }

void MainWindowFeedback::ShowProgress(unsigned percent) { app.progressBar.SetPos(static_cast<int>(percent)); }

void MainWindowFeedback::EnableCommands(bool on) {
  for (iButton* button : {&app.browseSourceButton, &app.browseDestinationButton, &app.convertButton,
                          &app.webSiteButton, &app.aboutButton})
    button->Enable(on);
}

// The window shows the message alone, as it always has.
void MainWindowFeedback::ShowError(const ConversionError& error) { ShowErrorBox(MessageText(error.kind)); }

bool MainWindowFeedback::AskYesNo(QuestionKind question) {
  return MessageBoxA(app.mainWindow.window, QuestionText(question), kCaption, MB_YESNO) == IDYES;
}

void MainWindowFeedback::OpenDocument(const std::string& path) {
  ShellExecuteA(nullptr, "open", path.c_str(), "", "", SW_SHOWMAXIMIZED);
}

void ShowErrorBox(const char* message) { MessageBoxA(app.mainWindow.window, message, kCaption, MB_ICONERROR); }
