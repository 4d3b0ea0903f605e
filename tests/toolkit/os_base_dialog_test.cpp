// The dialogs' shared steps, on prepared members and buffers, without showing a dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "file_dialog.h"

namespace {

using namespace std::string_literals;

// Puts a result into the buffer as the dialog would leave it; "\0" in the text marks the NULs.
void FillBuffer(iOSBaseDialog& dialog, const std::string& result) {
  // Zeroing the whole buffer supplies the NULs behind the result. The result may fill the buffer
  // but must not be longer.
  std::memset(dialog.fileBuffer, 0, sizeof(dialog.fileBuffer));
  std::memcpy(dialog.fileBuffer, result.data(), result.size());
}

std::deque<std::string> Split(const std::string& result) {
  iOSBaseDialog dialog{};
  FillBuffer(dialog, result);
  // An old entry that must not turn up in any expected list: SplitSelection replaces the list
  // rather than adding to it.
  dialog.selectedFiles = {"left from before"};
  dialog.SplitSelection();
  return dialog.selectedFiles;
}

}  // namespace

TEST(OSBaseDialog, AddFilterAppendsNulEndedPairsInOrder) {
  iSaveDialog dialog{};
  dialog.AddFilter("HTML files(*.html,*.htm)", "*.html;*.htm");
  dialog.AddFilter("All files(*.*)", "*.*");
  EXPECT_EQ(dialog.filter, "HTML files(*.html,*.htm)\0*.html;*.htm\0All files(*.*)\0*.*\0"s);
}

TEST(OSBaseDialog, EachSwitchAddsItsFlagAndNoFlagIsEverTakenAway) {
  const struct {
    // A pointer to member lets one loop set each switch by its row in the table.
    bool iOSBaseDialog::*option;
    DWORD flag;
  } switches[] = {
      {&iOSBaseDialog::multiSelect, OFN_ALLOWMULTISELECT},
      {&iOSBaseDialog::explorer, OFN_EXPLORER},
      {&iOSBaseDialog::hideReadOnly, OFN_HIDEREADONLY},
      {&iOSBaseDialog::noNetworkButton, OFN_NONETWORKBUTTON},
      {&iOSBaseDialog::overwritePrompt, OFN_OVERWRITEPROMPT},
      {&iOSBaseDialog::noReadOnlyReturn, OFN_NOREADONLYRETURN},
      {&iOSBaseDialog::readOnly, OFN_READONLY},
      {&iOSBaseDialog::showHelp, OFN_SHOWHELP},
  };
  iOpenDialog all{};
  DWORD expectedAll = 0;
  for (const auto& s : switches) {
    iOpenDialog one{};
    one.*s.option = true;
    one.ApplyOptions();
    EXPECT_EQ(one.dialogFlags, s.flag) << std::hex << s.flag;
    // The second ApplyOptions runs with the switch off and must leave the flag from the first one
    // in place.
    one.*s.option = false;
    one.ApplyOptions();
    EXPECT_EQ(one.dialogFlags, s.flag) << "turned off, yet the flag went: " << std::hex << s.flag;

    all.*s.option = true;
    expectedAll |= s.flag;
  }
  all.dialogFlags = OFN_FILEMUSTEXIST;  // set by a caller: kept as well
  all.ApplyOptions();
  EXPECT_EQ(all.dialogFlags, expectedAll | OFN_FILEMUSTEXIST);
}

TEST(OSBaseDialog, PrepareFillsTheFullRecordFromTheMembers) {
  iOpenDialog dialog{};
  // Only the value is compared, so it need not belong to a real window.
  dialog.owner = reinterpret_cast<HWND>(0x1234);
  dialog.AddFilter("Text files(*.txt)", "*.txt");
  dialog.initialDir = "C:\\Docs";
  dialog.defExt = "txt";
  dialog.fileName = "notes.txt";
  dialog.filterIndex = 2;
  dialog.hideReadOnly = true;
  // Must be null after Prepare, which shows that fields without a member behind them are reset and
  // not carried over.
  dialog.ofn.lpstrTitle = "left from before";
  dialog.Prepare();

  const OPENFILENAMEA& ofn = dialog.ofn;
  // The size of the whole structure in a 32-bit build, with FlagsEx at its end; the short form
  // without the last three fields has 76 bytes.
  EXPECT_EQ(ofn.lStructSize, 88u);
  EXPECT_EQ(ofn.hwndOwner, dialog.owner);
  EXPECT_EQ(ofn.hInstance, nullptr);
  // Compares addresses, not texts: the record points into the dialog's own strings, so these must
  // stay alive and unchanged while the record is in use.
  EXPECT_EQ(ofn.lpstrFilter, dialog.filter.c_str());
  EXPECT_EQ(dialog.filter, "Text files(*.txt)\0*.txt\0\0"s);
  EXPECT_EQ(ofn.lpstrCustomFilter, nullptr);
  EXPECT_EQ(ofn.nFilterIndex, 2u);
  EXPECT_EQ(ofn.lpstrFile, dialog.fileBuffer);
  EXPECT_EQ(ofn.nMaxFile, 2000u);
  EXPECT_STREQ(ofn.lpstrFile, "notes.txt");
  EXPECT_EQ(ofn.lpstrFileTitle, nullptr);
  EXPECT_EQ(ofn.lpstrInitialDir, dialog.initialDir.c_str());
  EXPECT_EQ(ofn.lpstrTitle, nullptr);
  EXPECT_EQ(ofn.Flags, DWORD(OFN_HIDEREADONLY));
  EXPECT_EQ(ofn.lpstrDefExt, dialog.defExt.c_str());
  EXPECT_EQ(ofn.lpfnHook, nullptr);
  EXPECT_EQ(ofn.lpTemplateName, nullptr);
  EXPECT_EQ(ofn.FlagsEx, 0u);
}

TEST(OSBaseDialog, PreparePassesEmptyTextsAsEmptyNotNull) {
  iSaveDialog dialog{};
  dialog.Prepare();
  ASSERT_NE(dialog.ofn.lpstrInitialDir, nullptr);
  ASSERT_NE(dialog.ofn.lpstrDefExt, nullptr);
  ASSERT_NE(dialog.ofn.lpstrFilter, nullptr);
  EXPECT_STREQ(dialog.ofn.lpstrInitialDir, "");
  EXPECT_STREQ(dialog.ofn.lpstrDefExt, "");
  // The single NUL in the string and the terminator behind it together form the double NUL that
  // ends a filter list.
  EXPECT_EQ(dialog.filter, "\0"s) << "an empty filter list";
  EXPECT_EQ(dialog.fileBuffer[0], '\0');
}

// The buffer is cleared first: nothing of a longer earlier result stays behind the name.
TEST(OSBaseDialog, PrepareCopiesOnlyANameThatFitsWithItsNul) {
  const struct {
    // The limit follows from the buffer of 2000: a name of 1999 characters fits with its NUL,
    // while one of 2000 leaves no room for it and is left out entirely, not cut.
    size_t length;
    bool copied;
  } cases[] = {{0, false}, {1, true}, {1998, true}, {1999, true}, {2000, false}, {5000, false}};
  for (const auto& c : cases) {
    iOpenDialog dialog{};
    // Filled with something other than NUL, so that each byte Prepare failed to clear is missing
    // from the count below.
    std::memset(dialog.fileBuffer, 'x', sizeof(dialog.fileBuffer));
    dialog.fileName = std::string(c.length, 'n');
    dialog.Prepare();
    const std::string expected = c.copied ? dialog.fileName : "";
    EXPECT_EQ(std::string(dialog.fileBuffer), expected) << "length " << c.length;
    const size_t used = expected.size();
    // All bytes from the end of the name to the end of the buffer must be NUL: 1999 of them after
    // a name of one character, exactly one after 1999.
    EXPECT_EQ(std::count(dialog.fileBuffer + used, dialog.fileBuffer + 2000, '\0'), std::ptrdiff_t(2000 - used))
        << "length " << c.length;
  }
}

TEST(OSBaseDialog, EveryPreparationAddsOneNulToTheFilterList) {
  iOpenDialog dialog{};
  dialog.AddFilter("All files(*.*)", "*.*");
  for (int showing = 1; showing <= 3; ++showing) {
    dialog.Prepare();
    EXPECT_EQ(dialog.filter, "All files(*.*)\0*.*\0"s + std::string(showing, '\0'));
    // The append may move the string to new storage, so the pointer has to be taken after it.
    EXPECT_EQ(dialog.ofn.lpstrFilter, dialog.filter.c_str()) << "points at the text before the append";
  }
}

// The first piece counts as a directory only if more pieces follow; alone, it is the chosen file
// itself. A directory that already ends in a backslash, such as "C:\", gets no second one, and a
// double NUL ends the reading whatever lies behind it.
TEST(OSBaseDialog, SplitSelectionJoinsTheDirectoryToEachName) {
  const struct {
    const char* what;
    std::string result;
    std::deque<std::string> expected;
  } cases[] = {
      {"two names", "C:\\Docs\0a.txt\0b.txt\0\0"s, {"C:\\Docs\\a.txt", "C:\\Docs\\b.txt"}},
      {"order kept", "C:\\Docs\0z.txt\0a.txt\0m.txt\0\0"s,
       {"C:\\Docs\\z.txt", "C:\\Docs\\a.txt", "C:\\Docs\\m.txt"}},
      {"root directory", "C:\\\0a.txt\0b.txt\0\0"s, {"C:\\a.txt", "C:\\b.txt"}},
      {"one file", "C:\\Docs\\a.txt\0\0"s, {"C:\\Docs\\a.txt"}},
      {"one file in the root", "C:\\a.txt\0\0"s, {"C:\\a.txt"}},
      {"older dialog with spaces", "C:\\Docs a.txt b.txt\0\0"s, {"C:\\Docs a.txt b.txt"}},
      {"empty buffer", ""s, {""}},
      {"tail behind the double NUL", "C:\\x.txt\0\0ong\\name.txt\0"s, {"C:\\x.txt"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Split(c.result), c.expected) << c.what;
  }
}

// Pieces without a NUL before the end of the buffer are dropped. In the second case "C:\Docs" is
// complete but the 1992 characters after it are not, so the directory is left as the only entry;
// in the third, "a" and "b" survive and the unfinished rest goes.
TEST(OSBaseDialog, SplitSelectionStopsAtTheEndOfTheBuffer) {
  const struct {
    const char* what;
    std::string result;
    std::deque<std::string> expected;
  } cases[] = {
      {"no NUL at all", std::string(2000, 'n'), {}},
      {"no second NUL", "C:\\Docs\0"s + std::string(1992, 'n'), {"C:\\Docs"}},
      {"names then no double NUL", "C:\\D\0a\0b\0"s + std::string(1991, 'n'), {"C:\\D\\a", "C:\\D\\b"}},
      {"last NUL in the last place", "C:\\D\0"s + std::string(1994, 'n') + "\0"s,
       {"C:\\D\\" + std::string(1994, 'n')}},
  };
  for (const auto& c : cases) {
    // Guards the cases themselves: a shorter result would be followed by zeros from FillBuffer,
    // and the missing NUL that the case is about would be there after all.
    ASSERT_EQ(c.result.size(), 2000u) << c.what;
    iOSBaseDialog dialog{};
    FillBuffer(dialog, c.result);
    dialog.SplitSelection();
    EXPECT_EQ(dialog.selectedFiles, c.expected) << c.what;
  }
}
