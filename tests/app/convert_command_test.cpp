// Convert on the real window: the switches and title reach the page, the
// outcome reaches the status line and the message boxes.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "commands.h"
#include "modal_answerer.h"
#include "resource.h"
#include "shell_classes_win.h"
#include "started_app.h"
#include "temp_folder.h"

namespace {

// All six boxes are set, on or off, so a test doesn't depend on what the window held before it.
void SetSwitches(Application& a, const ConversionOptions& on) {
  a.spacesSwitch.SetCheck(on.replaceSpaces);
  a.quotesSwitch.SetCheck(on.replaceQuotes);
  a.angleBracketsSwitch.SetCheck(on.replaceAngleBrackets);
  a.ampersandsSwitch.SetCheck(on.replaceAmpersands);
  a.preTagSwitch.SetCheck(on.usePreTag);
  a.brTagsSwitch.SetCheck(on.insertBrTags);
}

// One disabled button is enough for false. IsWindowEnabled looks at each button's own state, not
// its parent's, so the answer still means something while a message box has the main window
// disabled.
bool ButtonsEnabled(Application& a) {
  for (iButton* button : {&a.browseSourceButton, &a.browseDestinationButton, &a.convertButton,
                          &a.webSiteButton, &a.aboutButton})
    if (!IsWindowEnabled(button->window)) return false;
  return true;
}

TEST(ConvertCommand, WritesThePageTheWindowAsksFor) {
  Application& a = StartedApp();
  TempFolder folder;
  // One character for each switch, plus a line break. The quotes stay as they are because their
  // switch is off, and "<" must come out as "&lt;", not "&amp;lt;": the ampersands that
  // replacements bring in are not replaced again.
  a.sourceEdit.SetText(folder.Write("notes.txt", "a<b \"c\" &\r\nend"));
  a.destinationEdit.SetText(folder.Path("notes.html"));
  // The title holds characters that the switches replace in the text, yet the page is expected to
  // carry it unchanged.
  a.titleEdit.SetText("T<&");
  SetSwitches(a, {.replaceSpaces = true, .replaceQuotes = false, .replaceAngleBrackets = true,
                  .replaceAmpersands = true, .usePreTag = true, .insertBrTags = false});
  bool buttonsEnabledAtQuestion = false;
  std::string statusAtQuestion;
  // This runs while the box is up and writes to the locals above by reference, so they are
  // declared first and outlive the answerer.
  ModalAnswerer answerer([&](HWND box, const SeenModal&) {
    buttonsEnabledAtQuestion = ButtonsEnabled(a);
    statusAtQuestion = a.statusLabel.GetText();
    ClickButton(box, IDNO);
  });
  a.convertButton.Send(BM_CLICK, 0, 0);
  WaitForConversion();

  // An assertion that ends the test, since the next line indexes the first box.
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text, "Show dest. file?");
  EXPECT_TRUE(buttonsEnabledAtQuestion);
  EXPECT_EQ(TempFolder::Read(folder.Path("notes.html")),
            "<HTML><HEAD><TITLE>T<&</TITLE></HEAD><BODY><PRE>"
            "a&lt;b&nbsp;\"c\"&nbsp;&amp;\r\nend"
            "</PRE>\r\n</BODY></HTML>");
  const std::string status = a.statusLabel.GetText();
  // The time taken differs from run to run, so only the text around it is compared.
  EXPECT_TRUE(status.starts_with("100% were processed in ") && status.ends_with(" sec.")) << status;
  EXPECT_EQ(statusAtQuestion, status);
  EXPECT_EQ(a.conversion.request.title, "T<&");
}

// What the system says for an error code, as its message boxes say it.
std::string SystemMessage(DWORD code) {
  // Starts empty, so a code the system has no text for gives an empty string, and a reason
  // compared with it fails.
  char text[512] = "";
  // No arguments are passed for placeholders such as %1, so they have to be left as they stand.
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text, sizeof text,
                 nullptr);
  return text;
}

// The box names what failed, the file and the system's reason, line by line;
// the status and the bar claim nothing while it is up and after it.
TEST(ConvertCommand, FailuresNameTheFileAndTheReason) {
  Application& a = StartedApp();
  TempFolder folder;
  const std::string source = folder.Write("notes.txt", "text");
  const std::string readOnly = folder.Write("read-only.html", "old page");
  SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
  const std::string read = "Error while reading source file", write = "Error while writing dest. file";
  const struct {
    const char* name;
    std::string source, destination, message, path;
    DWORD reason;  // 0: any the system gives
  } cases[] = {
      {"missing source", folder.Path("missing.txt"), folder.Path("page.html"), read, folder.Path("missing.txt"),
       ERROR_FILE_NOT_FOUND},
      {"no source", "", folder.Path("page.html"), read, "", 0},
      {"missing folder", source, folder.Path("missing folder\\page.html"), write,
       folder.Path("missing folder\\page.html"), ERROR_PATH_NOT_FOUND},
      {"read-only page", source, readOnly, write, readOnly, ERROR_ACCESS_DENIED},
      {"no destination", source, "", write, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    a.sourceEdit.SetText(c.source);
    a.destinationEdit.SetText(c.destination);
    // Leftovers on purpose: an empty status and a bar at 0 later on show that the conversion
    // cleared them.
    a.statusLabel.SetText("left from before");
    a.progressBar.SetPos(53);
    bool buttonsEnabledAtError = false;
    std::string statusAtError;
    // Not the 0 expected below, so the check fails if no box ever came up.
    LRESULT barAtError = -1;
    ModalAnswerer answerer([&](HWND box, const SeenModal&) {
      buttonsEnabledAtError = ButtonsEnabled(a);
      statusAtError = a.statusLabel.GetText();
      barAtError = a.progressBar.Send(PBM_GETPOS, 0, 0);
      ClickButton(box, IDOK);
    });
    a.convertButton.Send(BM_CLICK, 0, 0);
    WaitForConversion();
    ASSERT_EQ(answerer.seen.size(), 1u);
    const SeenModal& box = answerer.seen[0];
    EXPECT_EQ(box.caption, "Tessary");
    EXPECT_TRUE(box.hasIcon);
    // With no source the path is empty, so the text begins with the message and two line breaks,
    // and the reason still comes third.
    const std::string start = c.message + "\n" + c.path + "\n";
    ASSERT_TRUE(box.text.starts_with(start)) << box.text;
    const std::string reason = box.text.substr(start.size());
    EXPECT_NE(reason, "");
    if (c.reason) {
      // The box's reason has to be a prefix of the system's text, not equal to it, because system
      // messages end with a line break.
      EXPECT_TRUE(SystemMessage(c.reason).starts_with(reason)) << reason << " for " << SystemMessage(c.reason);
    }
    EXPECT_EQ(statusAtError, "");
    EXPECT_EQ(barAtError, 0);
    EXPECT_TRUE(buttonsEnabledAtError);
    EXPECT_EQ(a.statusLabel.GetText(), "");
    EXPECT_EQ(a.progressBar.Send(PBM_GETPOS, 0, 0), 0);
    EXPECT_TRUE(ButtonsEnabled(a));
  }
  // Windows won't delete a file while it is read-only.
  SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(TempFolder::Read(readOnly), "old page");
  // The failed conversions left no page behind, not even a partial one.
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"notes.txt", "read-only.html"}));
}

// However a conversion started and ended, every command works after it: the
// About box opens by its button, its shortcut and its command.
TEST(ConvertCommand, EveryCommandWorksAfterEveryEnd) {
  Application& a = StartedApp();
  TempFolder folder;
  const std::string source = folder.Write("notes.txt", "text"), page = folder.Path("notes.html");
  const TestClasses none("");
  const struct {
    const char* end;
    std::string source, destination;
    std::vector<int> answers;  // to the boxes the conversion shows, in turn
    bool stop;
  } ends[] = {
      {"converted, not shown", source, page, {IDNO}, false},
      {"converted, shown where nothing opens pages", source, page, {IDYES, IDOK}, false},
      {"read error", folder.Path("missing.txt"), page, {IDOK}, false},
      {"write error", source, folder.Path("missing folder\\notes.html"), {IDOK}, false},
      {"the source kept", source, source, {IDNO}, false},
      {"stopped", source, page, {}, true},
  };
  for (const auto& end : ends) {
    SCOPED_TRACE(end.end);
    a.sourceEdit.SetText(end.source);
    a.destinationEdit.SetText(end.destination);
    std::size_t answered = 0;
    {
      ModalAnswerer answerer([&](HWND box, const SeenModal&) {
        // A box beyond the listed answers is cancelled, so it can't hold up the run, and the count
        // below reports it.
        ClickButton(box, answered < end.answers.size() ? end.answers[answered] : IDCANCEL);
        ++answered;
      });
      // The 1 in the high word marks the command as coming from a shortcut; a menu sends 0.
      SendMessageA(a.mainWindow.window, WM_COMMAND, MAKEWPARAM(IDM_CONVERT, 1), 0);
      // Stopped before the wait, and no box at all is expected then.
      if (end.stop) StopConversion();
      WaitForConversion();
      EXPECT_EQ(answerer.seen.size(), end.answers.size());
    }
    ModalAnswerer about(Dismiss());
    a.aboutButton.Send(BM_CLICK, 0, 0);
    SendMessageA(a.mainWindow.window, WM_COMMAND, MAKEWPARAM(IDM_ABOUT, 1), 0);
    SendMessageA(a.mainWindow.window, WM_COMMAND, IDM_ABOUT, 0);
    // One box for each of the three ways.
    ASSERT_EQ(about.seen.size(), 3u);
    for (const SeenModal& box : about.seen) EXPECT_EQ(box.caption, "About Tessary 1.0");
    EXPECT_TRUE(ButtonsEnabled(a));
    // Sent messages reach a disabled window too, so the About boxes alone don't show that a user
    // could still click here.
    EXPECT_TRUE(IsWindowEnabled(a.mainWindow.window));
  }
}

}  // namespace
