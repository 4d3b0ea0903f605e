// The conversion's feedback operations on the main window's controls.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "main_window_feedback.h"
#include "modal_answerer.h"
#include "started_app.h"

namespace {

// Ties a box to the option it stands for. The pointer to member lets one loop read any option by
// its entry, and the name tells in a failure which one was wrong.
struct SwitchField {
  iCheckBox* box;
  bool ConversionOptions::*field;
  const char* name;
};

// The entries point into the application passed in, so they are good only as long as it lives.
// Their order does not matter, since each carries its own pair.
std::vector<SwitchField> Switches(Application& a) {
  return {
      {&a.spacesSwitch, &ConversionOptions::replaceSpaces, "replaceSpaces"},
      {&a.angleBracketsSwitch, &ConversionOptions::replaceAngleBrackets, "replaceAngleBrackets"},
      {&a.quotesSwitch, &ConversionOptions::replaceQuotes, "replaceQuotes"},
      {&a.preTagSwitch, &ConversionOptions::usePreTag, "usePreTag"},
      {&a.brTagsSwitch, &ConversionOptions::insertBrTags, "insertBrTags"},
      {&a.ampersandsSwitch, &ConversionOptions::replaceAmpersands, "replaceAmpersands"},
  };
}

TEST(MainWindowFeedback, ReadRequestTakesEachSwitchFromItsOwnBox) {
  Application& a = StartedApp();
  MainWindowFeedback feedback;
  const auto switches = Switches(a);
  // Indeterminate counts as on, like checked.
  for (const int onState : {BST_CHECKED, BST_INDETERMINATE}) {
    for (const SwitchField& on : switches) {
      SCOPED_TRACE(std::string(on.name) + " in state " + std::to_string(onState));
      // Only one box is on at a time. With several on, two options read from each other's boxes
      // could go unnoticed; here, if spaces and quotes were swapped, turning on spaces would give
      // replaceQuotes and fail for both fields.
      for (const SwitchField& other : switches) other.box->SetCheck(BST_UNCHECKED);
      on.box->SetCheck(onState);
      const ConversionOptions options = feedback.ReadRequest().options;
      // The field of the box that is on must be true and the other five false.
      for (const SwitchField& field : switches) EXPECT_EQ(options.*field.field, field.box == on.box) << field.name;
    }
  }
}

TEST(MainWindowFeedback, ReadRequestTakesTheTextsAsTyped) {
  Application& a = StartedApp();
  MainWindowFeedback feedback;
  // Nothing may be trimmed, completed or escaped: the spaces around the first path stay, the
  // relative path stays relative, a title of one space does not become empty, and the markup in
  // the last title is kept.
  const struct {
    const char *source, *destination, *title;
  } cases[] = {
      {"  C:\\My Files\\a b.txt ", "relative\\page.html", ""},
      {"", "", " "},
      {"C:\\x.txt", "C:\\x.html", "<b>A & B</b>"},
  };
  for (const auto& c : cases) {
    a.sourceEdit.SetText(c.source);
    a.destinationEdit.SetText(c.destination);
    a.titleEdit.SetText(c.title);
    const ConversionRequest request = feedback.ReadRequest();
    EXPECT_EQ(request.sourcePath, c.source);
    EXPECT_EQ(request.destinationPath, c.destination);
    EXPECT_EQ(request.title, c.title);
  }
}

TEST(MainWindowFeedback, StatusAndProgressGoToTheirControls) {
  Application& a = StartedApp();
  MainWindowFeedback feedback;
  feedback.ShowStatus("37% were proccessed");
  feedback.ShowProgress(37);
  EXPECT_EQ(a.statusLabel.GetText(), "37% were proccessed");
  // A progress bar holds its position within its range, so getting 37 back also shows that the
  // range reaches that far.
  EXPECT_EQ(a.progressBar.Send(PBM_GETPOS, 0, 0), 37);
  // Empty text and zero are values like others: they must replace what is shown, not be skipped.
  feedback.ShowStatus("");
  feedback.ShowProgress(0);
  EXPECT_EQ(a.statusLabel.GetText(), "");
  EXPECT_EQ(a.progressBar.Send(PBM_GETPOS, 0, 0), 0);
}

TEST(MainWindowFeedback, EnableCommandsTouchesOnlyTheFiveButtons) {
  Application& a = StartedApp();
  MainWindowFeedback feedback;
  iControl* const buttons[] = {&a.browseSourceButton, &a.browseDestinationButton, &a.convertButton,
                               &a.webSiteButton, &a.aboutButton};
  // The fields and switches stay usable while the buttons are off.
  iControl* const others[] = {&a.sourceEdit, &a.destinationEdit, &a.titleEdit, &a.preTagSwitch,
                              &a.brTagsSwitch, &a.spacesSwitch, &a.angleBracketsSwitch, &a.quotesSwitch,
                              &a.ampersandsSwitch};
  // Off comes first, so the loop ends with the buttons enabled again for whatever uses the window
  // next.
  for (const bool on : {false, true}) {
    feedback.EnableCommands(on);
    // IsWindowEnabled gives a BOOL, where any nonzero value means yes, so it is made a bool before
    // it is compared.
    for (iControl* button : buttons) EXPECT_EQ(IsWindowEnabled(button->window) != 0, on) << button->GetText();
    for (iControl* other : others) EXPECT_TRUE(IsWindowEnabled(other->window)) << other->GetText();
  }
}

// The box names the file the kind of error is about, and the system's reason.
TEST(MainWindowFeedback, ShowErrorIsAnErrorBoxThatNamesTheFileAndTheReason) {
  Application& a = StartedApp();
  a.sourceEdit.SetText("C:\\in\\notes.txt");
  a.destinationEdit.SetText("C:\\out\\page.html");
  MainWindowFeedback feedback;
  // The errors below hold a kind and a reason but no path, so the request is read first, as a
  // conversion does before it can fail.
  feedback.ReadRequest();
  // An empty reason takes its line break with it, so the third text ends with the path. Memory
  // running out concerns no file, and its box is the message alone.
  const struct {
    ConversionError error;
    const char* text;
  } cases[] = {
      {{ErrorKind::ReadSource, "Access is denied"}, "Error while reading source file\nC:\\in\\notes.txt\nAccess is denied"},
      {{ErrorKind::WriteDestination, "Disk full"}, "Error while writing dest. file\nC:\\out\\page.html\nDisk full"},
      {{ErrorKind::WriteDestination, ""}, "Error while writing dest. file\nC:\\out\\page.html"},
      {{ErrorKind::OutOfMemory, ""}, "Not enough memory to convert source file"},
  };
  for (const auto& c : cases) {
    // A new answerer for each case, so that its list holds just this case's box. It must be there
    // before ShowError, which does not return until the box is closed.
    ModalAnswerer answerer(AnswerWith(IDOK));
    feedback.ShowError(c.error);
    ASSERT_EQ(answerer.seen.size(), 1u);
    const SeenModal& box = answerer.seen[0];
    EXPECT_EQ(box.caption, "Tessary");
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.owner, a.mainWindow.window);
    EXPECT_FALSE(box.ownerEnabled) << "the box is not modal to the main window";
    EXPECT_TRUE(box.hasIcon);
    EXPECT_EQ(box.buttonIds, std::set<int>{IDOK});
  }
}

// Enter gives the box's default answer: the safe one.
TEST(MainWindowFeedback, AskYesNoIsTrueOnlyForYesAndDefaultsToTheSafeAnswer) {
  const HWND mainWindow = StartedApp().mainWindow.window;
  // Presses Enter instead of choosing a button, so the result depends on which button the box made
  // its default.
  const auto enter = [](HWND box, const SeenModal&) { PressKey(box, VK_RETURN); };
  // Enter is tried on both questions because their defaults differ: Yes for showing the page,
  // which changes nothing on disk, and No for replacing the source, which would lose the original
  // text.
  const struct {
    QuestionKind question;
    const char* text;
    ModalAnswerer::Answer answer;
    bool yes;
  } cases[] = {
      {QuestionKind::ShowPage, "Show dest. file?", AnswerWith(IDYES), true},
      {QuestionKind::ShowPage, "Show dest. file?", AnswerWith(IDNO), false},
      {QuestionKind::ShowPage, "Show dest. file?", enter, true},
      {QuestionKind::ReplaceSource, "Dest. file is the source file. Replace it?", AnswerWith(IDYES), true},
      {QuestionKind::ReplaceSource, "Dest. file is the source file. Replace it?", enter, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ModalAnswerer answerer(c.answer);
    // A fresh feedback object will do, since the question needs no request to have been read.
    EXPECT_EQ(MainWindowFeedback().AskYesNo(c.question), c.yes);
    ASSERT_EQ(answerer.seen.size(), 1u);
    const SeenModal& box = answerer.seen[0];
    EXPECT_EQ(box.caption, "Tessary");
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.owner, mainWindow);
    EXPECT_FALSE(box.hasIcon);
    // Without a Cancel button, the box has no third answer that would have to be turned into true
    // or false.
    EXPECT_EQ(box.buttonIds, (std::set<int>{IDYES, IDNO}));
  }
}

}  // namespace
