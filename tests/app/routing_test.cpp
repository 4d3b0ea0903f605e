// How button clicks, keyboard shortcuts and other notifications reach the commands.
#include <gtest/gtest.h>

#include "main_window_proc.h"
#include "message_loop.h"
#include "modal_answerer.h"
#include "resource.h"
#include "started_app.h"

namespace {

// Keeps the captions in the order the answerer recorded them, so one comparison tells both which
// boxes came up and that no further ones did.
std::vector<std::string> Captions(const ModalAnswerer& answerer) {
  std::vector<std::string> captions;
  for (const SeenModal& seen : answerer.seen) captions.push_back(seen.caption);
  return captions;
}

// Only compares the command that CommandFor returns and runs none of them, so no dialog opens
// here. The rows that expect nullptr are controls and ids that must stay without a command.
TEST(Routing, ButtonsByHandleThenShortcutsById) {
  const Application& a = StartedApp();
  const struct {
    HWND control;
    WORD id;
    Command command;
  } cases[] = {
      {a.aboutButton.window, 0, ShowAbout},
      {a.webSiteButton.window, 0, OpenWebSite},
      {a.browseSourceButton.window, 0, BrowseSource},
      {a.browseDestinationButton.window, 0, BrowseDestination},
      {a.convertButton.window, 0, Convert},
      {nullptr, IDM_ABOUT, ShowAbout},
      {nullptr, IDM_CONVERT, Convert},
      {nullptr, IDM_WEB_SITE, OpenWebSite},
      {nullptr, IDM_BROWSE_SOURCE, BrowseSource},
      {nullptr, IDM_BROWSE_DESTINATION, BrowseDestination},
      {a.aboutButton.window, IDM_CONVERT, ShowAbout},  // the handle is looked at first
      {a.preTagSwitch.window, 0, nullptr},
      {a.sourceEdit.window, 0, nullptr},
      {a.statusLabel.window, 0, nullptr},
      {nullptr, 0, nullptr},
      {nullptr, IDD_ABOUT, nullptr},
      {nullptr, IDC_ABOUT_OK, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "control " << c.control << ", id " << c.id);
    EXPECT_EQ(CommandFor(c.control, c.id), c.command);
  }
}

TEST(Routing, ClickedButtonsRunTheirCommands) {
  Application& a = StartedApp();
  // The tests share one application, so a source path left by an earlier test has to go: Convert
  // would otherwise work on that file.
  a.sourceEdit.SetText("");
  const struct {
    iButton* button;
    const char* opens;
  } cases[] = {
      {&a.aboutButton, "About Tessary 1.0"},
      {&a.browseSourceButton, "Open"},
      {&a.browseDestinationButton, "Save As"},
      {&a.convertButton, "Tessary"},  // an empty source path cannot be read
  };
  for (const auto& c : cases) {
    ModalAnswerer answerer(Dismiss());
    c.button->Send(BM_CLICK, 0, 0);
    // A conversion may outlast the click that began it, and its message box must have been seen
    // before the captions are compared.
    WaitForConversion();
    EXPECT_EQ(Captions(answerer), std::vector<std::string>{c.opens});
  }
}

TEST(Routing, ShortcutsWorkFromAnEditAndOtherKeysReachIt) {
  Application& a = StartedApp();
  a.sourceEdit.SetText("");
  SetFocus(a.sourceEdit.window);
  BYTE keys[256] = {};
  const struct {
    bool control;
    WPARAM key;
    std::vector<std::string> opens;
  } cases[] = {
      {true, 'A', {"About Tessary 1.0"}},
      {true, 'S', {"Open"}},
      {true, 'D', {"Save As"}},
      {true, 'E', {"Tessary"}},
      {false, 'A', {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.control ? "Ctrl+" : "") + static_cast<char>(c.key));
    // 0x80 is the high bit of a key's state byte, which means the key is down. SetKeyboardState
    // fills the table that GetKeyState reads on this thread, so no real key is pressed.
    keys[VK_CONTROL] = c.control ? 0x80 : 0;
    SetKeyboardState(keys);
    ModalAnswerer answerer(Dismiss());
    MSG message{};
    message.hwnd = a.sourceEdit.window;
    message.message = WM_KEYDOWN;
    message.wParam = c.key;
    // The low word is a repeat count of 1 and the next byte a scan code, the same in each case;
    // the cases differ in wParam.
    message.lParam = 0x001E0001;
    HandleMessage(message);
    // A plain key reaches the edit as a WM_CHAR posted to the queue, so the queue has to run
    // before the text is read.
    PumpMessages();
    WaitForConversion();
    EXPECT_EQ(Captions(answerer), c.opens);
  }
  // The key state belongs to the thread and outlives this test, so Ctrl is left up for whatever
  // runs next.
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(a.sourceEdit.GetText(), "a") << "a plain key was not typed into the edit";
}

TEST(Routing, CheckBoxesAndEditsRunNoCommand) {
  Application& a = StartedApp();
  ModalAnswerer answerer(Dismiss());
  const int before = a.preTagSwitch.GetCheck();
  a.preTagSwitch.Send(BM_CLICK, 0, 0);
  EXPECT_NE(a.preTagSwitch.GetCheck(), before);
  a.titleEdit.SetText("typing sends EN_CHANGE");
  PumpMessages();
  EXPECT_TRUE(answerer.seen.empty());
}

TEST(Routing, NotificationCodeIsNotLookedAt) {
  const HWND mainWindow = StartedApp().mainWindow.window;
  ModalAnswerer answerer(Dismiss());
  // With lParam 0 there is no control handle, so the id in the low word decides. The high word is
  // 1, as for an accelerator; a button click has BN_CLICKED there, which is 0.
  SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(IDM_ABOUT, 1), 0);
  EXPECT_EQ(Captions(answerer), std::vector<std::string>{"About Tessary 1.0"});
}

TEST(Routing, DestroyingTheMainWindowEndsTheLoop) {
  StartedApp();
  // Any window will do: the procedure only posts the quit and passes the message on.
  const HWND standIn = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  MainWindowProc(standIn, WM_DESTROY, 0, 0);
  MSG message;
  // PM_REMOVE matters: a quit left in the queue would end the next loop on this thread that
  // fetches it, such as a dialog's.
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 0u);
  DestroyWindow(standIn);
}

}  // namespace
