// The system menu's Readable page and Line numbers: what the menu offers, what
// a choice checks, greys and disables, what is remembered and restored, and
// that the window's readable pages are tessary-cli's, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "modal_answerer.h"
#include "resource.h"
#include "run_program.h"
#include "started_app.h"
#include "system_menu.h"
#include "temp_folder.h"
#include "text_encoding_items.h"

namespace {

constexpr char kKey[] = "Software\\Tessary";

HMENU SystemMenu() { return GetSystemMenu(StartedApp().mainWindow.window, FALSE); }

struct Shown {
  bool readable, lineNumbers, lineNumbersGreyed, switchesEnabled;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << "readable " << s.readable << ", numbers " << s.lineNumbers << ", numbers greyed "
             << s.lineNumbersGreyed << ", switches enabled " << s.switchesEnabled;
}

std::vector<iCheckBox*> Switches(Application& a) {
  return {&a.preTagSwitch, &a.brTagsSwitch, &a.spacesSwitch, &a.angleBracketsSwitch, &a.quotesSwitch,
          &a.ampersandsSwitch};
}

// What the user sees as the menu opens, and what the next conversion takes.
Shown Opened() {
  Application& a = StartedApp();
  const HMENU menu = SystemMenu();
  SendMessageA(a.mainWindow.window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, TRUE));
  Shown shown{(GetMenuState(menu, IDM_READABLE_PAGE, MF_BYCOMMAND) & MF_CHECKED) != 0,
              (GetMenuState(menu, IDM_LINE_NUMBERS, MF_BYCOMMAND) & MF_CHECKED) != 0,
              (GetMenuState(menu, IDM_LINE_NUMBERS, MF_BYCOMMAND) & MF_GRAYED) != 0, true};
  for (iCheckBox* box : Switches(a)) shown.switchesEnabled = shown.switchesEnabled && IsWindowEnabled(box->window);
  EXPECT_EQ(a.pageStyle == PageStyle::Readable, shown.readable) << "the check is not the conversions' style";
  EXPECT_EQ(a.lineNumbers, shown.lineNumbers) << "the check is not the conversions' choice";
  return shown;
}

void Choose(UINT command) { SendMessageA(StartedApp().mainWindow.window, WM_SYSCOMMAND, command, 0); }

std::optional<DWORD> Stored(const char* name) {
  DWORD data = 0, size = sizeof data;
  if (RegGetValueA(HKEY_CURRENT_USER, kKey, name, RRF_RT_REG_DWORD, nullptr, &data, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return data;
}

// The program started anew: its system menu as a new start has it.
void Restart() {
  const HWND window = StartedApp().mainWindow.window;
  GetSystemMenu(window, TRUE);
  AddSystemMenuItems(window);
}

// Each test leaves a classic page without numbers, as the first start has it.
class PageStyleMenu : public testing::Test {
 protected:
  void TearDown() override {
    Application& a = StartedApp();
    a.pageStyle = PageStyle::Classic;
    a.lineNumbers = false;
    RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
    Restart();
  }
};

TEST_F(PageStyleMenu, TwoItemsAfterTextEncodingUncheckedAtTheFirstStart) {
  const HMENU menu = SystemMenu();
  const int encoding = TextEncodingPosition(menu);
  ASSERT_GT(encoding, 0);
  EXPECT_EQ(GetMenuItemCount(menu), encoding + 3);
  const MenuItem readable = ItemAt(menu, encoding + 1), numbers = ItemAt(menu, encoding + 2);
  EXPECT_EQ(readable.text, "Readable &page");
  EXPECT_EQ(numbers.text, "&Line numbers");
  for (const UINT command : {readable.command, numbers.command})
    EXPECT_TRUE(command < 0xF000 && command % 16 == 0) << command;
  EXPECT_EQ(Opened(), (Shown{false, false, true, true}));

  // Alt+Space, then one key: each letter leads to one item only.
  std::set<char> keys;
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    const std::string text = ItemAt(menu, position).text;
    if (const auto amp = text.find('&'); amp != std::string::npos) {
      EXPECT_TRUE(keys.insert(static_cast<char>(tolower(text[amp + 1]))).second) << "second access key in " << text;
    }
  }
}

// Each step as the user takes it, by either message the system may send.
TEST_F(PageStyleMenu, ReadableDisablesTheSwitchesAndFreesLineNumbers) {
  Application& a = StartedApp();
  std::vector<LRESULT> checks;
  for (iCheckBox* box : Switches(a)) checks.push_back(box->GetCheck());
  const struct {
    const char* step;
    UINT command;
    bool asMenuCommand;
    Shown shown;
  } steps[] = {
      {"numbers while classic", IDM_LINE_NUMBERS, false, {false, false, true, true}},
      {"readable", IDM_READABLE_PAGE, false, {true, false, false, false}},
      {"numbers", IDM_LINE_NUMBERS | 0xF, false, {true, true, false, false}},
      {"classic again", IDM_READABLE_PAGE, true, {false, true, true, true}},
      {"numbers kept", IDM_READABLE_PAGE, false, {true, true, false, false}},
      {"numbers off", IDM_LINE_NUMBERS, true, {true, false, false, false}},
      {"classic", IDM_READABLE_PAGE, false, {false, false, true, true}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    if (step.asMenuCommand)
      SendMessageA(a.mainWindow.window, WM_COMMAND, MAKEWPARAM(step.command, 0), 0);
    else
      Choose(step.command);
    EXPECT_EQ(Opened(), step.shown);
    std::vector<LRESULT> now;
    for (iCheckBox* box : Switches(a)) now.push_back(box->GetCheck());
    EXPECT_EQ(now, checks) << "a switch changed its check";
  }
}

// A switch that had the focus is disabled: the keyboard goes on from the source.
TEST_F(PageStyleMenu, TheFocusLeavesADisabledSwitch) {
  Application& a = StartedApp();
  SetForegroundWindow(a.mainWindow.window);
  SetFocus(a.quotesSwitch.window);
  a.focus = a.quotesSwitch.window;
  Choose(IDM_READABLE_PAGE);
  EXPECT_EQ(GetFocus(), a.sourceEdit.window);
}

// Stored at Convert with the switches, whatever its outcome, and read by the next start.
TEST_F(PageStyleMenu, AConversionRemembersTheChoiceForTheNextStart) {
  Application& a = StartedApp();
  Choose(IDM_READABLE_PAGE);
  Choose(IDM_LINE_NUMBERS);
  EXPECT_EQ(Stored("ReadablePage"), std::nullopt) << "stored before a conversion";
  a.sourceEdit.SetText("");
  ModalAnswerer answerer(AnswerWith(IDOK));
  a.convertButton.Send(BM_CLICK, 0, 0);
  WaitForConversion();
  EXPECT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(Stored("ReadablePage"), DWORD{1});
  EXPECT_EQ(Stored("LineNumbers"), DWORD{1});
  EXPECT_EQ(Opened(), (Shown{true, true, false, false})) << "after the conversion";

  const DWORD zero = 0, one = 1, two = 2;
  const struct {
    const char* name;
    std::optional<DWORD> readable;  // nothing: no value
    std::optional<DWORD> numbers;
    bool textInstead;               // a REG_SZ "1" for each value given
    Shown shown;
  } cases[] = {
      {"as stored", one, one, false, {true, true, false, false}},
      {"numbers off", two, zero, false, {true, false, false, false}},
      {"classic, numbers kept", zero, one, false, {false, true, true, true}},
      {"none stored", std::nullopt, std::nullopt, false, {false, false, true, true}},
      {"texts", one, one, true, {false, false, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
    for (const auto& [name, value] : {std::pair{"ReadablePage", c.readable}, std::pair{"LineNumbers", c.numbers}}) {
      if (!value) continue;
      if (c.textInstead)
        RegSetKeyValueA(HKEY_CURRENT_USER, kKey, name, REG_SZ, "1", 2);
      else
        RegSetKeyValueA(HKEY_CURRENT_USER, kKey, name, REG_DWORD, &*value, sizeof *value);
    }
    Restart();
    EXPECT_EQ(Opened(), c.shown);
  }
}

const std::string& CliProgram() {
  static const std::string path = std::filesystem::absolute(TESSARY_CLI_PROGRAM).string();
  return path;
}

// The same readable page from the window as from tessary-cli, which the
// switches, all set here, leave be.
TEST_F(PageStyleMenu, ReadablePagesAreTessaryClisByteForByte) {
  Application& a = StartedApp();
  for (iCheckBox* box : Switches(a)) box->SetCheck(BST_CHECKED);
  Choose(IDM_READABLE_PAGE);
  TempFolder folder;
  for (const bool numbers : {false, true}) {
    if (numbers) Choose(IDM_LINE_NUMBERS);
    for (const char* fixture : {"colour-256.txt", "man-overstrike.txt", "osc8-links.txt", "tabs.c", "hostile.txt"}) {
      SCOPED_TRACE(std::string(fixture) + (numbers ? " with line numbers" : ""));
      const std::string source = std::string(TESSARY_READABLE_FIXTURES) + "/" + fixture;
      std::vector<std::string> arguments = {"--style=readable", "-q", "-t", "A <title>", "-o", folder.Path("cli.html")};
      if (numbers) arguments.push_back("--line-numbers");
      arguments.push_back(source);
      const ProgramResult cli = RunProgram(CliProgram(), arguments, folder.Path(""));
      ASSERT_EQ(cli.exitCode, 0) << cli.err.substr(0, 200);

      a.sourceEdit.SetText(source);
      a.destinationEdit.SetText(folder.Path("window.html"));
      a.titleEdit.SetText("A <title>");
      ModalAnswerer answerer(AnswerWith(IDNO));
      a.convertButton.Send(BM_CLICK, 0, 0);
      WaitForConversion();
      ASSERT_EQ(answerer.seen.size(), 1u) << "no question to open the page";
      const std::string window = TempFolder::Read(folder.Path("window.html"));
      const std::string expected = TempFolder::Read(folder.Path("cli.html"));
      ASSERT_FALSE(expected.empty());
      EXPECT_TRUE(window == expected) << window.size() << " bytes against " << expected.size() << "; the first "
                                      << "difference at " << (std::mismatch(window.begin(), window.end(),
                                                                           expected.begin(), expected.end())
                                                                  .first -
                                                              window.begin());
    }
  }
  a.titleEdit.SetText("");
}

}  // namespace
