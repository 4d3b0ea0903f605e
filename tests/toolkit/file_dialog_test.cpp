// The Open and Save As dialogs shown for real, with a helper thread in the user's place.
#include <gtest/gtest.h>

#include "dialog_driver.h"
#include "file_dialog.h"
#include "temp_folder.h"
#include "top_window.h"

namespace {

using namespace std::string_literals;

// Gives each test a folder with two small files and an Open dialog that starts there with two
// filters. Their order matters: "Text files" is entry 0 of the dialog's list and "All files" entry
// 1.
class FileDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    folder.Write("a.txt", "a");
    folder.Write("b.txt", "b");
    open.AddFilter("Text files(*.txt)", "*.txt");
    open.AddFilter("All files(*.*)", "*.*");
    open.initialDir = folder.Root().string();
  }

  // Shows the Open dialog; the script runs on the dialog, which must come up.
  bool ShowOpen(const DialogScript& script) {
    const DrivenShowing showing = ShowDriven([this] { return open.Execute(); }, script);
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns bool.
    EXPECT_TRUE(showing.dialogFound) << "no dialog came up";
    return showing.result;
  }

  TempFolder folder;
  iOpenDialog open;
};

}  // namespace

// Three showings of the same object: one confirmed, then two cancelled. The second must open with
// what the first left behind, and the third must show that the choices made before the cancel were
// dropped.
TEST_F(FileDialogTest, KeepsTheNameAndFilterOfTheLastConfirmedShowing) {
  // A marker: with multiSelect off, the list must come through all showings as it is.
  open.selectedFiles = {"untouched"};
  struct Seen {
    // Values that no dialog would report, so a script that never ran cannot pass for one that saw
    // an empty dialog.
    int filters = -1, selection = -1;
    std::string name = "?", folder = "?";
  } first, second, third;
  // Copies everything while the dialog is up, because its controls are gone by the time the
  // expectations run.
  auto look = [](Seen& seen, HWND dialog) {
    seen = {FilterCount(dialog), FilterSelection(dialog), NameBoxText(dialog), FolderShown(dialog)};
  };

  EXPECT_TRUE(ShowOpen([&](HWND dialog) {
    look(first, dialog);
    // Entries count from 0 here but filterIndex counts from 1, so choosing entry 1 must end as
    // filterIndex 2.
    ChooseFilter(dialog, 1);
    TypeName(dialog, "a.txt");
    Confirm(dialog);
  }));
  EXPECT_EQ(first.filters, 2);
  EXPECT_EQ(first.selection, 0) << "a filter index of 0 opens on the first pair";
  EXPECT_EQ(first.name, "");
  EXPECT_EQ(first.folder, folder.Root().filename().string());
  EXPECT_EQ(open.fileName, folder.Path("a.txt"));
  EXPECT_EQ(open.filterIndex, 2u);

  std::filesystem::create_directory(folder.Root() / "other");
  open.initialDir = folder.Path("other");
  EXPECT_FALSE(ShowOpen([&](HWND dialog) {
    look(second, dialog);
    // Differs from the kept state in both filter and name, so that anything leaking through the
    // cancel would show.
    ChooseFilter(dialog, 0);
    TypeName(dialog, "b.txt");
    Cancel(dialog);
  }));
  EXPECT_EQ(second.selection, 1);
  // A pre-filled full path wins over the initial folder: the dialog opens in its folder, with its name.
  EXPECT_EQ(second.name, "a.txt");
  EXPECT_EQ(second.folder, first.folder);
  EXPECT_EQ(open.fileName, folder.Path("a.txt")) << "a cancel changed the name";
  EXPECT_EQ(open.filterIndex, 2u) << "a cancel changed the filter";

  EXPECT_FALSE(ShowOpen([&](HWND dialog) {
    look(third, dialog);
    Cancel(dialog);
  }));
  EXPECT_EQ(third.filters, 2) << "the extra NULs changed the list";
  EXPECT_EQ(third.selection, 1);
  // Of the four NULs at the end, one closes the last pattern and three were added by the three
  // showings. The s suffix keeps the literal from ending at its first NUL.
  EXPECT_EQ(open.filter, "Text files(*.txt)\0*.txt\0All files(*.*)\0*.*\0\0\0\0"s);
  EXPECT_EQ(open.selectedFiles, std::deque<std::string>{"untouched"});
}

TEST_F(FileDialogTest, AFlagStaysAfterItsSwitchIsTurnedOff) {
  bool checked[2] = {};
  open.readOnly = true;
  for (bool& readOnlyChecked : checked) {
    EXPECT_FALSE(ShowOpen([&](HWND dialog) {
      readOnlyChecked = ReadOnlyChecked(dialog);
      Cancel(dialog);
    }));
    // Only the switch is cleared; dialogFlags still carries OFN_READONLY from the first round, so
    // the second dialog comes up ticked as well.
    open.readOnly = false;
  }
  EXPECT_TRUE(checked[0]);
  EXPECT_TRUE(checked[1]) << "the read-only flag went with its switch";
  EXPECT_EQ(open.dialogFlags, DWORD(OFN_READONLY));
}

TEST_F(FileDialogTest, SplitsSeveralChosenFilesAndKeepsOneAsItIs) {
  open.multiSelect = true;
  open.explorer = true;
  EXPECT_TRUE(ShowOpen([](HWND dialog) {
    ChooseFilter(dialog, 1);
    // Quoted names with a space between them are how the Explorer-style dialog accepts several
    // files in its name box.
    TypeName(dialog, "\"a.txt\" \"b.txt\"");
    Confirm(dialog);
  }));
  // The buffer holds the folder, a NUL and then the names, so the text up to the first NUL is the
  // folder alone.
  EXPECT_EQ(open.fileName, folder.Root().string());
  EXPECT_EQ(open.selectedFiles, (std::deque<std::string>{folder.Path("a.txt"), folder.Path("b.txt")}));
  EXPECT_EQ(open.filterIndex, 0u) << "the filter is not kept while several files may be chosen";

  // Behind the shorter result the buffer still holds the rest of the longer name it started with.
  open.fileName = folder.Path("a much longer name than the result.txt");
  EXPECT_TRUE(ShowOpen([](HWND dialog) {
    TypeName(dialog, "b.txt");
    Confirm(dialog);
  }));
  EXPECT_EQ(open.fileName, folder.Path("b.txt"));
  // One choice arrives as a full path without a separate folder, and it replaces the two entries
  // of the showing before.
  EXPECT_EQ(open.selectedFiles, std::deque<std::string>{folder.Path("b.txt")});
}

TEST_F(FileDialogTest, TheOlderDialogReturnsSeveralNamesAsOneEntry) {
  // With explorer left off, the result is separated by spaces instead of NULs, so the split finds
  // a single piece and keeps it whole.
  open.multiSelect = true;
  EXPECT_TRUE(ShowOpen([](HWND dialog) {
    TypeName(dialog, "a.txt b.txt");
    Confirm(dialog);
  }));
  // Has to stop the test on failure, since front() on an empty deque is undefined.
  ASSERT_EQ(open.selectedFiles.size(), 1u);
  EXPECT_EQ(open.selectedFiles.front(), open.fileName);
}

TEST_F(FileDialogTest, AnOwnedDialogDisablesItsOwnerWhileShown) {
  iTopWindow owner{};
  ASSERT_TRUE(owner.Create(nullptr, "Owner", DefWindowProcA));
  open.owner = owner.window;
  // Both start as the opposite of what is expected, so the checks can pass only if the script
  // filled them in.
  HWND dialogOwner = nullptr;
  BOOL ownerEnabled = TRUE;
  EXPECT_FALSE(ShowOpen([&](HWND dialog) {
    dialogOwner = GetWindow(dialog, GW_OWNER);
    ownerEnabled = IsWindowEnabled(owner.window);
    Cancel(dialog);
  }));
  EXPECT_EQ(dialogOwner, owner.window);
  EXPECT_FALSE(ownerEnabled);
  // The owner must be usable again once the dialog has closed.
  EXPECT_TRUE(IsWindowEnabled(owner.window));
  DestroyWindow(owner.window);
}

TEST_F(FileDialogTest, SaveDialogWithoutFiltersAddsTheDefaultExtension) {
  iSaveDialog save{};
  save.initialDir = folder.Root().string();
  save.defExt = "html";
  int filters = -1;
  // Calls ShowDriven directly, because ShowOpen is tied to the fixture's Open dialog and its two
  // filters.
  const DrivenShowing showing = ShowDriven([&] { return save.Execute(); }, [&](HWND dialog) {
    filters = FilterCount(dialog);
    TypeName(dialog, "page");
    Confirm(dialog);
  });
  ASSERT_TRUE(showing.dialogFound);
  EXPECT_TRUE(showing.result);
  EXPECT_EQ(filters, 0);
  // The name was typed as "page"; the extension comes from defExt, which is given without a dot.
  EXPECT_EQ(save.fileName, folder.Path("page.html"));
  EXPECT_EQ(save.filter, "\0"s);
}
