// The two ">>" commands, and the destination that follows the source however
// it is set.
#include "application.h"
#include "commands.h"
#include "default_destination.h"
#include "path_parts.h"
#include "source_inputs.h"

namespace {

// The caret after the path's last character, nothing selected: a stray key
// adds to the path instead of replacing its end.
void CaretAtEnd(iEdit& edit, const std::string& text) { edit.SetSel(static_cast<int>(text.size()), 0); }

}  // namespace

void BrowseSource() {
  if (app.openDialog.Execute()) UseChosenSource(app.openDialog.fileName);
}

void ProposeDestination(const std::string& source) {
  ConversionState& state = app.conversion;
  state.request.sourcePath = source;
  // Windows takes '/' as a separator too.
  state.request.destinationPath = source.empty() ? "" : DefaultDestination(source, PathStyle::Windows);
  app.proposingDestination = true;
  app.destinationEdit.SetText(state.request.destinationPath);
  app.proposingDestination = false;
  app.saveDialog.initialDir = DirectoryOf(state.request.destinationPath);
}

// A source chosen as a whole proposes its destination, even over one typed
// by hand and even for the source the edit already held.
void UseChosenSource(const std::string& path) {
  app.destinationByHand = false;
  app.sourceEdit.SetText(path);
  ProposeDestination(path);
  CaretAtEnd(app.sourceEdit, app.conversion.request.sourcePath);
  CaretAtEnd(app.destinationEdit, app.conversion.request.destinationPath);
}

void BrowseDestination() {
  if (!app.saveDialog.Execute()) return;
  app.conversion.request.destinationPath = app.saveDialog.fileName;
  // Held like a typed one (DestinationEditChanged).
  app.destinationEdit.SetText(app.conversion.request.destinationPath);
}
