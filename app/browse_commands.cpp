// The two ">>" commands: choosing the source and the destination in file dialogs.
#include "application.h"
#include "commands.h"
#include "path_parts.h"

namespace {

// Selects the last character, which leaves the caret at the end of the path.
void SelectLastCharacter(iEdit& edit, const std::string& text) {
  edit.SetSel(static_cast<int>(text.size()) - 1, 1);
}

}  // namespace

void BrowseSource() {
  if (app.openDialog.Execute()) UseChosenSource(app.openDialog.fileName);
}

void UseChosenSource(const std::string& path) {
  ConversionState& state = app.conversion;
  state.sourcePath = path;
  app.sourceEdit.SetText(state.sourcePath);
  state.destinationPath = DirectoryWithSlash(path) + BaseNameOf(path) + ".html";
  app.destinationEdit.SetText(state.destinationPath);
  SelectLastCharacter(app.sourceEdit, state.sourcePath);
  SelectLastCharacter(app.destinationEdit, state.destinationPath);
  app.saveDialog.initialDir = DirectoryOf(state.destinationPath);
}

void BrowseDestination() {
  if (!app.saveDialog.Execute()) return;
  app.conversion.destinationPath = app.saveDialog.fileName;
  app.destinationEdit.SetText(app.conversion.destinationPath);
}
