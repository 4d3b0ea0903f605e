// Convert on the real window: the switches and title reach the page, the
// outcome reaches the status line and the message boxes.
#include <gtest/gtest.h>

#include "modal_answerer.h"
#include "started_app.h"
#include "temp_folder.h"

namespace {

void SetSwitches(Application& a, const ConversionOptions& on) {
  a.spacesSwitch.SetCheck(on.replaceSpaces);
  a.quotesSwitch.SetCheck(on.replaceQuotes);
  a.angleBracketsSwitch.SetCheck(on.replaceAngleBrackets);
  a.ampersandsSwitch.SetCheck(on.replaceAmpersands);
  a.preTagSwitch.SetCheck(on.usePreTag);
  a.brTagsSwitch.SetCheck(on.insertBrTags);
}

bool ButtonsEnabled(Application& a) {
  for (iButton* button : {&a.browseSourceButton, &a.browseDestinationButton, &a.convertButton,
                          &a.webSiteButton, &a.aboutButton})
    if (!IsWindowEnabled(button->window)) return false;
  return true;
}

TEST(ConvertCommand, WritesThePageTheWindowAsksFor) {
  Application& a = StartedApp();
  TempFolder folder;
  a.sourceEdit.SetText(folder.Write("notes.txt", "a<b \"c\" &\r\nend"));
  a.destinationEdit.SetText(folder.Path("notes.html"));
  a.titleEdit.SetText("T<&");
  SetSwitches(a, {.replaceSpaces = true, .replaceQuotes = false, .replaceAngleBrackets = true,
                  .replaceAmpersands = true, .usePreTag = true, .insertBrTags = false});
  bool buttonsEnabledAtQuestion = false;
  std::string statusAtQuestion;
  ModalAnswerer answerer([&](HWND box, const SeenModal&) {
    buttonsEnabledAtQuestion = ButtonsEnabled(a);
    statusAtQuestion = a.statusLabel.GetText();
    ClickButton(box, IDNO);
  });
  a.convertButton.Send(BM_CLICK, 0, 0);

  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text, "Show dest. file?");
  EXPECT_TRUE(buttonsEnabledAtQuestion);
  EXPECT_EQ(TempFolder::Read(folder.Path("notes.html")),
            "<HTML><HEAD><TITLE>T<&</TITLE></HEAD><BODY><PRE>"
            "a&lt;b&nbsp;\"c\"&nbsp;&amp;\r\nend"
            "</PRE>\r\n</BODY></HTML>");
  const std::string status = a.statusLabel.GetText();
  EXPECT_TRUE(status.starts_with("100% were processed in ") && status.ends_with(" sec.")) << status;
  EXPECT_EQ(statusAtQuestion, status);
  EXPECT_EQ(a.conversion.title, "T<&");
}

TEST(ConvertCommand, FailuresShowTheirBoxAndClearTheStatus) {
  Application& a = StartedApp();
  TempFolder folder;
  const struct {
    std::string source, destination, message;
  } cases[] = {
      {folder.Path("missing.txt"), folder.Path("page.html"), "Error while reading source file"},
      {folder.Write("notes.txt", "text"), folder.Path("missing folder\\page.html"), "Error while writing dest. file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    a.sourceEdit.SetText(c.source);
    a.destinationEdit.SetText(c.destination);
    a.statusLabel.SetText("left from before");
    bool buttonsEnabledAtError = false;
    ModalAnswerer answerer([&](HWND box, const SeenModal&) {
      buttonsEnabledAtError = ButtonsEnabled(a);
      ClickButton(box, IDOK);
    });
    a.convertButton.Send(BM_CLICK, 0, 0);
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].caption, "Tessary");
    EXPECT_EQ(answerer.seen[0].text, c.message);
    EXPECT_TRUE(answerer.seen[0].hasIcon);
    EXPECT_TRUE(buttonsEnabledAtError);
    EXPECT_EQ(a.statusLabel.GetText(), "");
    EXPECT_TRUE(ButtonsEnabled(a));
  }
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"notes.txt"});
}

}  // namespace
