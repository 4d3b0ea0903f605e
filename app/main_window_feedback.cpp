#include "main_window_feedback.h"

#include <windows.h>

#include "application.h"
#include "messages.h"
#include "shell_open.h"
#include "window_messages.h"

namespace {

const char kCaption[] = "Tessary";

// Checked and indeterminate both count as on.
bool IsOn(iCheckBox& box) { return box.GetCheck() != 0; }

}  // namespace

ConversionOptions ShownSwitches() {
  ConversionOptions options;
  options.replaceSpaces = IsOn(app.spacesSwitch);
  options.replaceAngleBrackets = IsOn(app.angleBracketsSwitch);
  options.replaceQuotes = IsOn(app.quotesSwitch);
  options.usePreTag = IsOn(app.preTagSwitch);
  options.insertBrTags = IsOn(app.brTagsSwitch);
  options.replaceAmpersands = IsOn(app.ampersandsSwitch);
  options.style = app.pageStyle;
  options.lineNumbers = app.lineNumbers;
  return options;
}

ConversionRequest MainWindowFeedback::ReadRequest() {
  ConversionRequest request;
  request.sourcePath = app.sourceEdit.GetText();
  request.destinationPath = app.destinationEdit.GetText();
  request.options = ShownSwitches();
  request.title = app.titleEdit.GetText();
  request_ = request;
  return request;
}

void MainWindowFeedback::ShowStatus(const std::string& text) { app.statusLabel.SetText(text); }

void MainWindowFeedback::ShowProgress(unsigned percent) { app.progressBar.SetPos(static_cast<int>(percent)); }

void MainWindowFeedback::EnableCommands(bool on) {
  for (iButton* button : {&app.browseSourceButton, &app.browseDestinationButton, &app.convertButton,
                          &app.webSiteButton, &app.aboutButton})
    button->Enable(on);
  // A disabled button loses the focus; the window takes it, so that Esc and
  // Tab still reach it.
  if (!on && !GetFocus()) SetFocus(app.mainWindow.window);
}

// A read error is about the source, a write error about the destination;
// running out of memory about no file.
void MainWindowFeedback::ShowError(const ConversionError& error) {
  // What the status and the bar showed is over: the box tells what happened.
  ShowStatus("");
  ShowProgress(0);
  if (error.kind == ErrorKind::OutOfMemory) {
    ShowErrorBox(MessageText(error.kind));
    return;
  }
  const std::string& path = error.kind == ErrorKind::ReadSource ? request_.sourcePath : request_.destinationPath;
  ShowErrorBox(MessageText(error.kind), path, error.reason);
}

// Replacing the source is the one question whose yes loses a file: a
// reflexive Enter must not.
bool MainWindowFeedback::AskYesNo(QuestionKind question) {
  const UINT safeDefault = question == QuestionKind::ReplaceSource ? MB_DEFBUTTON2 : MB_DEFBUTTON1;
  return MessageBoxA(app.mainWindow.window, QuestionText(question), kCaption, MB_YESNO | safeDefault) == IDYES;
}

// Opened as a page whatever its name, so that no destination name can run a program.
void MainWindowFeedback::OpenDocument(const std::string& path) {
  std::string reason;
  if (!ShellOpen(path, ".html", reason)) ShowErrorBox(kOpenPageErrorMessage, path, reason);
}

void ShowErrorBox(const char* message) { MessageBoxA(app.mainWindow.window, message, kCaption, MB_ICONERROR); }

void ShowErrorBox(const char* message, const std::string& path, const std::string& reason) {
  std::string text = std::string(message) + "\n" + path;
  if (!reason.empty()) text += "\n" + reason;
  ShowErrorBox(text.c_str());
}
