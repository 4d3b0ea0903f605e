// The system menu's Text encoding submenu: what it offers, what a choice
// checks and remembers, what a start restores, and what the pages declare.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "charset_table.h"
#include "modal_answerer.h"
#include "started_app.h"
#include "system_menu.h"
#include "temp_folder.h"
#include "text_encoding_items.h"

namespace {

constexpr char kKey[] = "Software\\Tessary";

// The stored name, or nothing when the value is missing or not a REG_SZ.
std::optional<std::string> Stored() {
  char name[256] = "";
  DWORD size = sizeof name;
  // The type filter makes a REG_DWORD fail here, and so does a string longer than the buffer: both
  // read as nothing stored.
  if (RegGetValueA(HKEY_CURRENT_USER, kKey, "LegacyCharset", RRF_RT_REG_SZ, nullptr, name, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return name;
}

// The checked items, a family's as "family/label", each radio-checked.
std::vector<std::string> Checked(HMENU menu = TextEncodingMenu(), const std::string& prefix = "") {
  std::vector<std::string> checked;
  // A null menu has an item count of -1, so the loop does not run and the list is empty, which no
  // expected list matches.
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    const MenuItem item = ItemAt(menu, position);
    if (item.state & MFS_CHECKED) {
      checked.push_back(prefix + item.text);
      EXPECT_TRUE(item.type & MFT_RADIOCHECK) << item.text << " has a check mark, not a radio bullet";
    }
    if (item.submenu) {
      // The prefix grows on the way down: with KOI8-R chosen, the family adds "&Cyrillic" first
      // and the inner call then adds "&Cyrillic/KOI8-R". Expected lists have to keep that order.
      const std::vector<std::string> inner = Checked(item.submenu, prefix + item.text + "/");
      checked.insert(checked.end(), inner.begin(), inner.end());
    }
  }
  return checked;
}

using Strings = std::vector<std::string>;

// Each test leaves Detect chosen, as the first start has it.
class TextEncodingMenu : public testing::Test {
 protected:
  // The tests share one started application and one registry value, so a choice left behind would
  // reach the next test. Choosing Detect clears the charset and removes the stored value as well.
  void TearDown() override { PickTextEncoding("", "&Detect"); }
};

TEST_F(TextEncodingMenu, DetectIsCheckedAtTheFirstStart) {
  EXPECT_EQ(Checked(), Strings{"&Detect"});
  EXPECT_EQ(StartedApp().environment.legacyCharset, "");
}

TEST_F(TextEncodingMenu, FollowsTheSystemsItemsAfterASeparator) {
  const HMENU systemMenu = GetSystemMenu(StartedApp().mainWindow.window, FALSE);
  const int position = TextEncodingPosition(systemMenu);
  // Stops at -1, no submenu, and also at 0, since the item at position - 1 is read below.
  ASSERT_GT(position, 0) << "no Text encoding submenu";
  EXPECT_EQ(position, GetMenuItemCount(systemMenu) - 1);
  EXPECT_TRUE(ItemAt(systemMenu, position - 1).type & MFT_SEPARATOR);
  // Wine adds an item of its own after Close.
  int close = 0;
  while (close < position && GetMenuItemID(systemMenu, close) != SC_CLOSE) ++close;
  // The separator is at position - 1, so Close has to come before that. Without a Close the loop
  // ends at position and this fails too.
  EXPECT_LT(close, position - 1) << "Close is not before it";
}

TEST_F(TextEncodingMenu, OffersDetectUtf8AndTheFamiliesWithAccessKeysOfTheirOwn) {
  // Inside a TEST_F the plain name means the fixture class; the leading :: reaches the function.
  const HMENU menu = ::TextEncodingMenu();
  Strings texts;
  for (int position = 0; position < GetMenuItemCount(menu); ++position)
    texts.push_back(ItemAt(menu, position).text);
  const Strings expected = {"&Detect", "&UTF-8", "", "&Western", "C&entral European", "&Cyrillic", "&Greek",
                            "&Turkish", "&Hebrew", "&Arabic", "&Baltic", "&Vietnamese", "Tha&i", "&Japanese",
                            "Chinese &Simplified", "Chinese T&raditional", "&Korean"};
  EXPECT_EQ(texts, expected);
  // The letter after the & counts without regard to case: "C&entral European" takes e and "Chinese
  // T&raditional" takes r. A letter already in the set makes insert report false. The separator's
  // empty text has no & and is passed over.
  std::set<char> keys;
  for (const std::string& text : texts)
    if (const auto amp = text.find('&'); amp != std::string::npos) {
      EXPECT_TRUE(keys.insert(static_cast<char>(tolower(text[amp + 1]))).second) << "second access key in " << text;
    }
}

// Every item of every family names a charset the table knows, each charset once.
TEST_F(TextEncodingMenu, EveryCharsetIsOfferedOnceUnderItsOwnLabel) {
  Application& a = StartedApp();
  const HMENU menu = ::TextEncodingMenu();
  // A multiset keeps duplicates, so a charset offered in two places makes the comparison with the
  // table fail instead of vanishing.
  std::multiset<std::string> offered;
  std::set<UINT> commands;
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    const MenuItem family = ItemAt(menu, position);
    // Detect and UTF-8 have no submenu; their commands are noted so that a family's item cannot
    // reuse them. The separator's 0 is left out.
    if (!family.submenu) {
      if (family.command) commands.insert(family.command);
      continue;
    }
    for (int inner = 0; inner < GetMenuItemCount(family.submenu); ++inner) {
      const MenuItem item = ItemAt(family.submenu, inner);
      SCOPED_TRACE(family.text + "/" + item.text);
      EXPECT_TRUE(commands.insert(item.command).second) << "command used twice";
      // System commands start at 0xF000, and the system uses the low four bits of a WM_SYSCOMMAND
      // for itself. A command therefore has to be a multiple of 16 below that, or it could be
      // taken for another.
      EXPECT_TRUE(item.command < 0xF000 && item.command % 16 == 0) << item.command;
      // A marker that is no charset: if the command has no effect, "none" lands among the offered
      // names and the comparison below fails.
      a.environment.legacyCharset = "none";
      SendMessageA(a.mainWindow.window, WM_SYSCOMMAND, item.command, 0);
      offered.insert(a.environment.legacyCharset);
    }
  }
  // UTF-8 sits outside the families, so the loop did not choose it, yet the table is expected to
  // list it. Detect names no charset and is not added.
  PickTextEncoding("", "&UTF-8");
  offered.insert(a.environment.legacyCharset);
  std::multiset<std::string> known;
  for (const CharsetEntry& charset : AllCharsets()) known.insert(charset.name);
  EXPECT_EQ(offered, known);

  const struct {
    const char* family;
    const char* label;
    const char* charset;
  } labels[] = {
      {"&Western", "Windows-1252", "windows-1252"},
      {"&Cyrillic", "KOI8-R", "KOI8-R"},
      {"&Cyrillic", "Windows-1251", "windows-1251"},
      {"&Japanese", "Shift_JIS", "Shift_JIS"},
      {"Chinese &Simplified", "GBK (GB2312)", "GBK"},
      {"Chinese T&raditional", "Big5", "Big5"},
      {"&Korean", "EUC-KR", "EUC-KR"},
  };
  // The loop above proves that the sets agree, not that a label leads to its own charset: two
  // swapped items would pass it. These samples tie label to charset, also where the two differ, as
  // "GBK (GB2312)" and "GBK" do.
  for (const auto& want : labels) {
    PickTextEncoding(want.family, want.label);
    EXPECT_EQ(a.environment.legacyCharset, want.charset) << want.label;
  }
}

TEST_F(TextEncodingMenu, AChoiceIsCheckedAloneAndRemembered) {
  Application& a = StartedApp();
  const struct {
    const char* family;
    const char* label;
    Strings checked;
    std::optional<std::string> stored;
  } choices[] = {
      {"&Cyrillic", "KOI8-R", {"&Cyrillic", "&Cyrillic/KOI8-R"}, "KOI8-R"},
      {"&Cyrillic", "Windows-1251", {"&Cyrillic", "&Cyrillic/Windows-1251"}, "windows-1251"},
      {"&Greek", "ISO-8859-7", {"&Greek", "&Greek/ISO-8859-7"}, "ISO-8859-7"},
      {"", "&UTF-8", {"&UTF-8"}, "UTF-8"},
      {"&Korean", "EUC-KR", {"&Korean", "&Korean/EUC-KR"}, "EUC-KR"},
      {"", "&Detect", {"&Detect"}, std::nullopt},
  };
  // The order matters: two Cyrillic items in a row show that the old bullet goes within a family,
  // the later rows that it goes across families. Detect comes last, when there is a stored value
  // to remove; its nullopt also stands for an empty charset in memory.
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.label);
    PickTextEncoding(choice.family, choice.label);
    EXPECT_EQ(Checked(), choice.checked);
    EXPECT_EQ(Stored(), choice.stored);
    EXPECT_EQ(a.environment.legacyCharset, choice.stored.value_or(""));
  }
  // The system keeps the low four bits of the command for itself; Wine
  // sends the items of the submenus as menu commands.
  SendMessageA(a.mainWindow.window, WM_SYSCOMMAND, TextEncodingCommand("&Greek", "ISO-8859-7") | 0xF, 0);
  EXPECT_EQ(a.environment.legacyCharset, "ISO-8859-7");
  // A high word of 0 in wParam marks the message as coming from a menu.
  SendMessageA(a.mainWindow.window, WM_COMMAND, MAKEWPARAM(TextEncodingCommand("&Baltic", "ISO-8859-13"), 0), 0);
  EXPECT_EQ(a.environment.legacyCharset, "ISO-8859-13");
  EXPECT_EQ(Checked(), (Strings{"&Baltic", "&Baltic/ISO-8859-13"}));
}

// What the next start makes of what is stored: a charset by any of its
// labels is that charset, anything else is Detect.
TEST_F(TextEncodingMenu, AStartRestoresTheRememberedChoice) {
  Application& a = StartedApp();
  const HWND window = a.mainWindow.window;
  const std::string tooLong(300, 'x');
  const struct {
    DWORD type;  // REG_NONE: no value
    std::string data;
    std::string charset;
    Strings checked;
  } cases[] = {
      {REG_SZ, "KOI8-R", "KOI8-R", {"&Cyrillic", "&Cyrillic/KOI8-R"}},
      {REG_SZ, "latin1", "windows-1252", {"&Western", "&Western/Windows-1252"}},
      {REG_SZ, "utf8", "UTF-8", {"&UTF-8"}},
      {REG_SZ, "Big5", "Big5", {"Chinese T&raditional", "Chinese T&raditional/Big5"}},
      {REG_SZ, "EBCDIC-US", "", {"&Detect"}},
      {REG_SZ, "", "", {"&Detect"}},
      {REG_SZ, tooLong, "", {"&Detect"}},
      {REG_DWORD, "", "", {"&Detect"}},
      {REG_NONE, "", "", {"&Detect"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data.substr(0, 20) + " of type " + std::to_string(c.type));
    // Without this the value of the case before would remain, and the REG_NONE case, which writes
    // nothing, would restore that.
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kKey, "LegacyCharset");
    // The size counts the terminating null: "KOI8-R" is stored as 7 bytes.
    if (c.type == REG_SZ)
      RegSetKeyValueA(HKEY_CURRENT_USER, kKey, "LegacyCharset", REG_SZ, c.data.c_str(),
                      static_cast<DWORD>(c.data.size() + 1));
    // A value of the right name but the wrong type has to count as no choice.
    if (c.type == REG_DWORD) {
      const DWORD number = 1251;
      RegSetKeyValueA(HKEY_CURRENT_USER, kKey, "LegacyCharset", REG_DWORD, &number, sizeof number);
    }
    // Several cases expect an empty charset; starting from "none" tells a charset that was reset
    // from one never touched.
    a.environment.legacyCharset = "none";
    // The system's own menu again, as a new start has it.
    GetSystemMenu(window, TRUE);
    // The reset above destroyed the earlier menu, so handles taken before it are dead. Checked()
    // is safe to call after this because it fetches the submenu again.
    AddSystemMenuItems(window);
    EXPECT_EQ(a.environment.legacyCharset, c.charset);
    EXPECT_EQ(Checked(), c.checked);
  }
  RegDeleteKeyValueA(HKEY_CURRENT_USER, kKey, "LegacyCharset");
}

// The choice is the charset of a text neither ASCII nor UTF-8 only, as
// tessary-cli's --charset is.
TEST_F(TextEncodingMenu, PagesOfLegacyTextsDeclareTheChoice) {
  Application& a = StartedApp();
  TempFolder folder;
  const struct {
    const char* name;
    std::string text;
    const char* family;
    const char* label;
    std::string declared;  // empty: no declaration
  } cases[] = {
      {"windows-1251 text", "\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0", "&Cyrillic", "KOI8-R", "KOI8-R"},
      {"Latin-1 text", "caf\xe9 na\xefve", "C&entral European", "ISO-8859-2", "ISO-8859-2"},
      {"Latin-1 text", "caf\xe9 na\xefve", "", "&UTF-8", "UTF-8"},
      {"ASCII text", "plain <text>", "&Cyrillic", "KOI8-R", ""},
      {"UTF-8 text", "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", "&Cyrillic", "KOI8-R", "UTF-8"},
  };
  // The first row gives windows-1251 bytes the KOI8-R choice and expects KOI8-R: the choice
  // decides, not a guess from the bytes. The last two rows show its limits: ASCII gets no
  // declaration, and valid UTF-8 is declared as such whatever is chosen.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " with " + c.label);
    PickTextEncoding(c.family, c.label);
    a.sourceEdit.SetText(folder.Write("text.txt", c.text));
    a.destinationEdit.SetText(folder.Path("text.html"));
    a.titleEdit.SetText("");
    // Has to exist before the click, as the dialog can open while the click is still being
    // handled. Exactly one dialog is expected per conversion.
    ModalAnswerer answerer(AnswerWith(IDNO));
    a.convertButton.Send(BM_CLICK, 0, 0);
    WaitForConversion();
    ASSERT_EQ(answerer.seen.size(), 1u);
    const std::string page = TempFolder::Read(folder.Path("text.html"));
    // The name runs from the 8 characters of "charset=" to the next quote, so charset=KOI8-R"
    // yields KOI8-R. A page without it yields an empty string, as the ASCII row expects.
    const std::size_t found = page.find("charset=");
    const std::string declared =
        found == std::string::npos ? "" : page.substr(found + 8, page.find('"', found) - found - 8);
    EXPECT_EQ(declared, c.declared) << page.substr(0, 120);
  }
}

}  // namespace
