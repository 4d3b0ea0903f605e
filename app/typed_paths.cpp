// Paths typed or pasted into the two edits.
#include "application.h"
#include "commands.h"
#include "recent_documents.h"
#include "source_inputs.h"

namespace {

std::string UnquoteEdit(iEdit& edit) {
  const std::string text = edit.GetText();
  const std::string path = Unquoted(text);
  // An edit whose text has no enclosing quotes is not written to.
  if (path != text) edit.SetText(path);
  return path;
}

}  // namespace

std::string Unquoted(const std::string& path) {
  // A lone quote is both front and back, hence the minimum of two. One pair comes off: ""a"" gives
  // "a", and "" an empty path.
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') return path.substr(1, path.size() - 2);
  return path;
}

void SourceEditChanged() {
  if (!app.destinationByHand) ProposeDestination(Unquoted(app.sourceEdit.GetText()));
}

void DestinationEditChanged() {
  // Text set during a proposal does not count as typed; emptying the edit clears the flag, so
  // proposals resume.
  if (!app.proposingDestination) app.destinationByHand = !app.destinationEdit.GetText().empty();
}

void SourceEditLeft() { AddToRecentDocuments(UnquoteEdit(app.sourceEdit)); }

void DestinationEditLeft() { UnquoteEdit(app.destinationEdit); }

void SettleTypedPaths() {
  DestinationEditLeft();
  SourceEditLeft();
}
