// The ">>" commands: the proposed destination and what the file dialogs leave behind.
#include <gtest/gtest.h>

#include "commands.h"
#include "modal_answerer.h"
#include "started_app.h"
#include "temp_folder.h"

namespace {

// EM_GETSEL writes both ends through the two pointers, which keeps positions beyond 65535 that its
// packed 16-bit return value cannot hold. Equal ends mean a caret with nothing selected.
std::pair<DWORD, DWORD> Selection(iEdit& edit) {
  DWORD start = 0, end = 0;
  edit.Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

// Sets both paths, in the edits and in the state, to known values; the
// source edit proposes its destination, which is then replaced.
void SetPaths(Application& a, const std::string& source, const std::string& destination) {
  // The source goes first: were the destination set before it, the proposal would overwrite the
  // value the caller asked for.
  a.sourceEdit.SetText(source);
  a.destinationEdit.SetText(destination);
  a.conversion.request.sourcePath = source;
  a.conversion.request.destinationPath = destination;
}

TEST(BrowseSource, ProposesTheDestinationBesideTheSource) {
  Application& a = StartedApp();
  const struct {
    const char *source, *destination, *initialDir;
  } cases[] = {
      {"C:\\docs\\notes.txt", "C:\\docs\\notes.html", "C:\\docs"},
      {"C:\\notes.txt", "C:\\notes.html", "C:\\"},
      {"C:\\docs\\README", "C:\\docs\\README.html", "C:\\docs"},
      {"C:\\docs\\a.b.txt", "C:\\docs\\a.b.html", "C:\\docs"},
      {"C:\\my.dir\\README", "C:\\my.dir\\README.html", "C:\\my.dir"},
      {"C:\\docs\\.profile", "C:\\docs\\.profile.html", "C:\\docs"},
      {"C:\\docs\\page.html", "C:\\docs\\page.html", "C:\\docs"},
  };
  // A destination that no case expects, so the first case cannot pass on a leftover value. Later
  // cases start from what the case before them left.
  SetPaths(a, "", "C:\\chosen before\\page.html");
  // Set to a known name so that the checks after the loop can tell that, of these dialog fields,
  // only the initial folder follows the source.
  a.saveDialog.fileName = "C:\\chosen before\\page.html";
  const std::string filters = a.saveDialog.filter;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    UseChosenSource(c.source);
    const std::string source = c.source, destination = c.destination;
    EXPECT_EQ(a.conversion.request.sourcePath, source);
    EXPECT_EQ(a.conversion.request.destinationPath, destination);
    EXPECT_EQ(a.sourceEdit.GetText(), source);
    EXPECT_EQ(a.destinationEdit.GetText(), destination);
    EXPECT_EQ(a.saveDialog.initialDir, c.initialDir);
    // The caret at the end and nothing selected, so that a stray key replaces nothing.
    EXPECT_EQ(Selection(a.sourceEdit), std::make_pair(DWORD(source.size()), DWORD(source.size())));
    EXPECT_EQ(Selection(a.destinationEdit), std::make_pair(DWORD(destination.size()), DWORD(destination.size())));
  }
  EXPECT_EQ(a.saveDialog.fileName, "C:\\chosen before\\page.html");
  EXPECT_EQ(a.saveDialog.filter, filters);
}

TEST(BrowseCommands, CancelledDialogsChangeNothing) {
  Application& a = StartedApp();
  SetPaths(a, "C:\\in\\source.txt", "C:\\out\\page.html");
  a.saveDialog.initialDir = "C:\\out";
  // Must be in place before the commands run, since each returns only once its modal dialog has
  // closed.
  ModalAnswerer answerer(AnswerWith(IDCANCEL));
  BrowseSource();
  BrowseDestination();
  // Fatal on a mismatch, because the lines below index both entries.
  ASSERT_EQ(answerer.seen.size(), 2u);
  EXPECT_EQ(answerer.seen[0].caption, "Open");
  EXPECT_EQ(answerer.seen[1].caption, "Save As");
  for (const SeenModal& dialog : answerer.seen) {
    EXPECT_EQ(dialog.owner, a.mainWindow.window) << dialog.caption;
    EXPECT_FALSE(dialog.ownerEnabled) << dialog.caption << ": its \">>\" could show it a second time";
  }
  EXPECT_EQ(a.conversion.request.sourcePath, "C:\\in\\source.txt");
  EXPECT_EQ(a.conversion.request.destinationPath, "C:\\out\\page.html");
  EXPECT_EQ(a.sourceEdit.GetText(), "C:\\in\\source.txt");
  EXPECT_EQ(a.destinationEdit.GetText(), "C:\\out\\page.html");
  EXPECT_EQ(a.saveDialog.initialDir, "C:\\out");
}

TEST(BrowseCommands, ChosenFilesReachTheEditsAndANewSourceReplacesTheDestination) {
  Application& a = StartedApp();
  TempFolder folder;
  const std::string source = folder.Write("notes.txt", "some text");
  const std::string otherSource = folder.Write("other.txt", "more text");
  // Only a path, with no file written there, so the Save As dialog has nothing to confirm and the
  // count at the end stays at two.
  const std::string chosenPage = folder.Path("chosen.html");
  SetPaths(a, source, "");
  a.saveDialog.initialDir = "C:\\kept";

  // One handler serves both dialogs and tells them apart by caption.
  ModalAnswerer answerer([&](HWND dialog, const SeenModal& seen) {
    ChooseFile(dialog, seen.caption == "Save As" ? chosenPage : otherSource);
  });
  BrowseDestination();
  EXPECT_EQ(a.destinationEdit.GetText(), chosenPage);
  EXPECT_EQ(a.conversion.request.destinationPath, chosenPage);
  EXPECT_EQ(a.sourceEdit.GetText(), source) << "choosing the destination changed the source";
  EXPECT_EQ(a.saveDialog.initialDir, "C:\\kept");

  BrowseSource();
  EXPECT_EQ(a.sourceEdit.GetText(), otherSource);
  // The proposal replaces even a destination picked by hand a moment earlier: other.txt turns
  // chosen.html into other.html.
  EXPECT_EQ(a.destinationEdit.GetText(), folder.Path("other.html"));
  EXPECT_EQ(a.saveDialog.initialDir, folder.Root().string());
  EXPECT_EQ(answerer.seen.size(), 2u);
}

// Choosing a page that exists asks before it is replaced.
TEST(BrowseCommands, TheSaveDialogAsksBeforeAnExistingFileIsChosen) {
  Application& a = StartedApp();
  TempFolder folder;
  const std::string existing = folder.Write("page.html", "old page");
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "yes" : "no");
    SetPaths(a, "", "C:\\before.html");
    // Created anew for each answer, so its record starts empty and the count below covers one
    // round. The handler runs for the Save As dialog and again for the question it raises, which
    // is recognised by its Yes button.
    ModalAnswerer answerer([&](HWND dialog, const SeenModal& seen) {
      if (!seen.buttonIds.contains(IDYES)) return ChooseFile(dialog, existing);
      ClickButton(dialog, answer);
      // After no the dialog is back, and is cancelled.
      if (answer == IDNO) PostMessageA(GetWindow(dialog, GW_OWNER), WM_COMMAND, IDCANCEL, 0);
    });
    BrowseDestination();
    // Two even after no: the Save As dialog that comes back is the same window, not a new modal.
    ASSERT_EQ(answerer.seen.size(), 2u);
    EXPECT_TRUE(answerer.seen[1].buttonIds.contains(IDNO));
    EXPECT_EQ(a.destinationEdit.GetText(), answer == IDYES ? existing : "C:\\before.html");
  }
  // Choosing a destination, even with yes, writes nothing to it.
  EXPECT_EQ(TempFolder::Read(existing), "old page");
}

}  // namespace
