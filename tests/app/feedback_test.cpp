// The conversion's feedback operations on the main window's controls.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "main_window_feedback.h"
#include "modal_answerer.h"
#include "started_app.h"

namespace {

struct SwitchField {
  iCheckBox* box;
  bool ConversionOptions::*field;
  const char* name;
};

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
      for (const SwitchField& other : switches) other.box->SetCheck(BST_UNCHECKED);
      on.box->SetCheck(onState);
      const ConversionOptions options = feedback.ReadRequest().options;
      for (const SwitchField& field : switches) EXPECT_EQ(options.*field.field, field.box == on.box) << field.name;
    }
  }
}

TEST(MainWindowFeedback, ReadRequestTakesTheTextsAsTyped) {
  Application& a = StartedApp();
  MainWindowFeedback feedback;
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
  EXPECT_EQ(a.progressBar.Send(PBM_GETPOS, 0, 0), 37);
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
  iControl* const others[] = {&a.sourceEdit, &a.destinationEdit, &a.titleEdit, &a.preTagSwitch,
                              &a.brTagsSwitch, &a.spacesSwitch, &a.angleBracketsSwitch, &a.quotesSwitch,
                              &a.ampersandsSwitch};
  for (const bool on : {false, true}) {
    feedback.EnableCommands(on);
    for (iControl* button : buttons) EXPECT_EQ(IsWindowEnabled(button->window) != 0, on) << button->GetText();
    for (iControl* other : others) EXPECT_TRUE(IsWindowEnabled(other->window)) << other->GetText();
  }
}

TEST(MainWindowFeedback, ShowErrorIsAnErrorBoxOwnedByTheMainWindow) {
  const HWND mainWindow = StartedApp().mainWindow.window;
  ModalAnswerer answerer(AnswerWith(IDOK));
  // The system's reason is for the command line; the box shows the message alone.
  MainWindowFeedback().ShowError({ErrorKind::ReadSource, "Access is denied."});
  ASSERT_EQ(answerer.seen.size(), 1u);
  const SeenModal& box = answerer.seen[0];
  EXPECT_EQ(box.caption, "Tessary");
  EXPECT_EQ(box.text, "Error while reading source file");
  EXPECT_EQ(box.owner, mainWindow);
  EXPECT_FALSE(box.ownerEnabled) << "the box is not modal to the main window";
  EXPECT_TRUE(box.hasIcon);
  EXPECT_EQ(box.buttonIds, std::set<int>{IDOK});
}

TEST(MainWindowFeedback, AskYesNoIsTrueOnlyForYes) {
  const HWND mainWindow = StartedApp().mainWindow.window;
  for (const int answer : {IDYES, IDNO}) {
    ModalAnswerer answerer(AnswerWith(answer));
    EXPECT_EQ(MainWindowFeedback().AskYesNo(QuestionKind::ShowPage), answer == IDYES);
    ASSERT_EQ(answerer.seen.size(), 1u);
    const SeenModal& box = answerer.seen[0];
    EXPECT_EQ(box.caption, "Tessary");
    EXPECT_EQ(box.text, "Show dest. file?");
    EXPECT_EQ(box.owner, mainWindow);
    EXPECT_FALSE(box.hasIcon);
    EXPECT_EQ(box.buttonIds, (std::set<int>{IDYES, IDNO}));
  }
}

}  // namespace
