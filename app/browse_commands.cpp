// The two ">>" commands, and the destination that follows the source however
// it is set.
#include "application.h"
#include "commands.h"
#include "default_destination.h"
#include "path_parts.h"
#include "source_inputs.h"

namespace {

// Selects the last character, which leaves the caret at the end of the path.
void SelectLastCharacter(iEdit& edit, const std::string& text) {
  edit.SetSel(static_cast<int>(text.size()) - 1, 1);
}

}  // namespace

void BrowseSource() {
  if (app.openDialog.Execute()) UseChosenSource(app.openDialog.fileName);
}

void ProposeDestination(const std::string& source) {
  ConversionState& state = app.conversion;
  state.request.sourcePath = source;
  // Windows takes '/' as a separator too.
  state.request.destinationPath = source.empty() ? "" : DefaultDestination(source, PathStyle::Windows);
  app.destinationEdit.SetText(state.request.destinationPath);
  app.saveDialog.initialDir = DirectoryOf(state.request.destinationPath);
}

void UseChosenSource(const std::string& path) {
  app.sourceEdit.SetText(path);
  // Proposed even for the source the edit already held.
  ProposeDestination(path);
  SelectLastCharacter(app.sourceEdit, app.conversion.request.sourcePath);
  SelectLastCharacter(app.destinationEdit, app.conversion.request.destinationPath);
}

void BrowseDestination() {
  if (!app.saveDialog.Execute()) return;
  app.conversion.request.destinationPath = app.saveDialog.fileName;
  app.destinationEdit.SetText(app.conversion.request.destinationPath);
}
