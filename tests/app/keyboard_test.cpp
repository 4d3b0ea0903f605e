// The main window by keyboard alone: where the focus starts and how Tab moves
// it, Space and Enter, the access keys, and the focus coming back after a box
// or a dialog. Keys go through the program's own loop step, as typed keys do.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "commands.h"
#include "main_window_feedback.h"
#include "message_loop.h"
#include "modal_answerer.h"
#include "resource.h"
#include "started_app.h"
#include "temp_folder.h"

namespace {

// Holds Shift (or Alt) down for the thread while keys are pressed.
class HeldKey {
 public:
  // The high bit of a key's entry, 0x80, marks it as down. The destructor clears the entry at the
  // end of the scope, so a held Shift cannot change the keys of a later test.
  explicit HeldKey(int key) : key_(key) { Set(0x80); }
  ~HeldKey() { Set(0); }

 private:
  // Reads the whole table and writes it back with one entry changed, so the state of the other
  // keys is kept. The table belongs to the calling thread, the one that handles the pressed keys.
  void Set(BYTE state) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[key_] = state;
    SetKeyboardState(keys);
  }
  int key_;
};

// Addresses the message to the window with the focus, as the system does with typed keys, or to
// the main window when none has it. HandleMessage takes the loop's step for it, and PumpMessages
// then runs what that step left in the queue, so callers can check the result at once.
void Send(UINT message, WPARAM key, LPARAM lParam) {
  MSG msg{};
  msg.hwnd = GetFocus() ? GetFocus() : StartedApp().mainWindow.window;
  msg.message = message;
  msg.wParam = key;
  msg.lParam = lParam;
  HandleMessage(msg);
  PumpMessages();
}

// The focus is looked up again for the release, so after Tab the key goes up in the control just
// reached. Both halves are needed: a check box acts on Space only when the key is released. In the
// release's lParam the two top bits say that the key was down and is now going up.
void Press(WPARAM key) {
  Send(WM_KEYDOWN, key, 1);
  Send(WM_KEYUP, key, 0xC0000001);
}

// Alt and a letter, as the system hands them over.
void PressWithAlt(char letter) { Send(WM_SYSCHAR, static_cast<unsigned char>(letter), 0x20000001); }

// Gives text such as Button "Convert" for failure messages. Both buffers start empty, so a null
// window gives empty names instead of garbage.
std::string NameOf(HWND window) {
  char text[256] = "";
  GetWindowTextA(window, text, sizeof text);
  char kind[32] = "";
  GetClassNameA(window, kind, sizeof kind);
  return std::string(kind) + " \"" + text + "\"";
}

// FocusAtStart is compared, not the current focus, which other tests move.
TEST(Keyboard, TheFocusStartsInTheSourceField) { EXPECT_EQ(FocusAtStart(), StartedApp().sourceEdit.window); }

TEST(Keyboard, TabGoesThroughEveryControlInReadingOrder) {
  Application& a = StartedApp();
  // This is not the order of creation: each browse button follows its own field here, while
  // start-up makes both fields first. Labels, the status line and the progress bar are no stops.
  const std::vector<HWND> order = {
      a.sourceEdit.window,          a.browseSourceButton.window,  a.destinationEdit.window,
      a.browseDestinationButton.window, a.titleEdit.window,       a.preTagSwitch.window,
      a.brTagsSwitch.window,        a.spacesSwitch.window,        a.angleBracketsSwitch.window,
      a.quotesSwitch.window,        a.ampersandsSwitch.window,    a.aboutButton.window,
      a.webSiteButton.window,       a.convertButton.window,
  };
  SetFocus(order[0]);
  // Runs one step past the last control: at i = 14 the index wraps to 0, so Tab must lead from
  // Convert back to the source field. The way back then starts there, and its first Shift+Tab must
  // reach Convert.
  for (std::size_t i = 1; i <= order.size(); ++i) {
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), order[i % order.size()]) << "Tab number " << i << " went to " << NameOf(GetFocus());
  }
  const HeldKey shift(VK_SHIFT);
  for (std::size_t i = order.size(); i-- > 0;) {
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), order[i]) << "Shift+Tab to " << NameOf(GetFocus());
  }
}

TEST(Keyboard, SpaceTogglesTheFocusedSwitch) {
  Application& a = StartedApp();
  SetFocus(a.preTagSwitch.window);
  const int before = a.preTagSwitch.GetCheck();
  Press(VK_SPACE);
  EXPECT_NE(a.preTagSwitch.GetCheck(), before);
  // The second press also puts the switch back as the test found it.
  Press(VK_SPACE);
  EXPECT_EQ(a.preTagSwitch.GetCheck(), before);
}

// Message boxes share the caption Tessary, so their text is added to tell them apart, as in
// "Tessary: Show dest. file?". A file dialog is known by its caption alone, such as "Open".
std::vector<std::string> Captions(const ModalAnswerer& answerer) {
  std::vector<std::string> captions;
  // A box of the program's own says what it is about.
  for (const SeenModal& seen : answerer.seen)
    captions.push_back(seen.caption == "Tessary" ? seen.caption + ": " + seen.text : seen.caption);
  return captions;
}

bool ShowsAsDefault(const iButton& button) {
  // The button type is a number in the low bits, not a set of flags, so it is masked out and
  // compared whole. Testing the bit alone would also accept BS_AUTOCHECKBOX, which is 3 where
  // BS_DEFPUSHBUTTON is 1.
  return (GetWindowLongA(button.window, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

// Enter presses the focused push button, as in a dialog; from anywhere else
// it converts, and Convert shows as the default button.
TEST(Keyboard, EnterConvertsOrPressesTheFocusedButton) {
  Application& a = StartedApp();
  TempFolder folder;
  const std::string source = folder.Write("notes.txt", "text");
  const struct {
    iControl& focus;
    std::vector<std::string> opens;
    const iButton& shownAsDefault;
  } cases[] = {
      {a.titleEdit, {"Tessary: Show dest. file?"}, a.convertButton},
      {a.spacesSwitch, {"Tessary: Show dest. file?"}, a.convertButton},
      {a.aboutButton, {"About Tessary 1.0"}, a.aboutButton},
      {a.browseSourceButton, {"Open"}, a.browseSourceButton},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(NameOf(c.focus.window));
    // An empty destination follows the source.
    a.destinationEdit.SetText("");
    a.sourceEdit.SetText(source);
    SetFocus(c.focus.window);
    Send(WM_NULL, 0, 0);
    EXPECT_TRUE(ShowsAsDefault(c.shownAsDefault));
    for (const iButton* button : {&a.convertButton, &a.aboutButton, &a.browseSourceButton}) {
      if (button != &c.shownAsDefault) {
        EXPECT_FALSE(ShowsAsDefault(*button)) << NameOf(button->window);
      }
    }
    ModalAnswerer answerer(Dismiss());
    Press(VK_RETURN);
    WaitForConversion();
    EXPECT_EQ(Captions(answerer), c.opens);
  }
}

TEST(Keyboard, AccessKeysAreDistinctAndClashWithNoShortcut) {
  Application& a = StartedApp();
  // The shortcuts' letters, as the program's accelerator table holds them.
  std::set<char> taken;
  ACCEL shortcuts[16];
  const int count = CopyAcceleratorTableA(a.accelerators, shortcuts, 16);
  // Lower case on both sides, so that O in the table and o in a text count as the same key.
  for (int i = 0; i < count; ++i) taken.insert(static_cast<char>(std::tolower(shortcuts[i].key)));
  // Were the table empty or not copied, no clash with it could be found and the test would pass
  // for nothing.
  ASSERT_EQ(taken.size(), 5u);
  // The casts give the list one element type, which the loop needs to deduce it.
  for (iControl* control : {static_cast<iControl*>(&a.sourceLabel), static_cast<iControl*>(&a.destinationLabel),
                            static_cast<iControl*>(&a.titleLabel), static_cast<iControl*>(&a.preTagSwitch),
                            static_cast<iControl*>(&a.brTagsSwitch), static_cast<iControl*>(&a.spacesSwitch),
                            static_cast<iControl*>(&a.angleBracketsSwitch), static_cast<iControl*>(&a.quotesSwitch),
                            static_cast<iControl*>(&a.ampersandsSwitch)}) {
    const std::string text = control->GetText();
    std::string keys;
    // Takes ampersands in pairs from the left: a doubled one is a literal and is skipped whole, a
    // single one marks the next letter. "Replace && with &&a&mp" thus gives only m. The bound
    // keeps text[i + 1] inside the text.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      if (text[i] != '&') continue;
      if (text[i + 1] != '&') keys += static_cast<char>(std::tolower(text[i + 1]));
      ++i;
    }
    ASSERT_EQ(keys.size(), 1u) << text;
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(keys[0]))) << text;
    // Each key joins the set that already holds the shortcuts, so a repeat of either a shortcut or
    // an earlier control's key makes insert report false.
    EXPECT_TRUE(taken.insert(keys[0]).second) << text << ": its access key " << keys << " is taken";
  }
}

// A label's access key goes to its field; a switch's toggles it.
TEST(Keyboard, AccessKeysReachTheirFieldsAndSwitches) {
  Application& a = StartedApp();
  const struct {
    char key;
    iControl& focus;
    iCheckBox* toggled;
  } cases[] = {
      {'o', a.sourceEdit, nullptr},         {'f', a.destinationEdit, nullptr},
      {'T', a.titleEdit, nullptr},          {'p', a.preTagSwitch, &a.preTagSwitch},
      {'b', a.brTagsSwitch, &a.brTagsSwitch}, {'n', a.spacesSwitch, &a.spacesSwitch},
      {'l', a.angleBracketsSwitch, &a.angleBracketsSwitch}, {'u', a.quotesSwitch, &a.quotesSwitch},
      {'m', a.ampersandsSwitch, &a.ampersandsSwitch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("Alt+") + c.key);
    // Convert is no case's target, so the focus has to move every time for the check to pass.
    SetFocus(a.convertButton.window);
    const int before = c.toggled ? c.toggled->GetCheck() : 0;
    PressWithAlt(c.key);
    EXPECT_EQ(GetFocus(), c.focus.window) << NameOf(GetFocus());
    if (c.toggled) {
      EXPECT_NE(c.toggled->GetCheck(), before);
      // Puts the switch back, so the cases do not build on each other.
      c.toggled->SetCheck(before);
    }
  }
}

// After a box, the About box or a file dialog the focus is where it was.
TEST(Keyboard, TheFocusComesBackAfterABoxOrADialog) {
  Application& a = StartedApp();
  const struct {
    const char* name;
    // A plain function pointer takes the program's own commands as well as the lambda, which
    // captures nothing.
    void (*open)();
    iControl& focus;
  } ways[] = {
      {"error box", [] { ShowErrorBox("Error while reading source file"); }, a.titleEdit},
      {"About box", ShowAbout, a.quotesSwitch},
      {"open dialog", BrowseSource, a.sourceEdit},
      {"save dialog", BrowseDestination, a.browseDestinationButton},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(std::string(way.name) + " from " + NameOf(way.focus.window));
    SetFocus(way.focus.window);
    Send(WM_NULL, 0, 0);
    ModalAnswerer answerer(Dismiss());
    // Returns only once the box or dialog is closed, so the answerer that closes it is set up
    // before.
    way.open();
    PumpMessages();
    // Without this, a way that opened nothing would leave the focus in place and pass.
    EXPECT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(GetFocus(), way.focus.window) << NameOf(GetFocus());
  }
}

}  // namespace
