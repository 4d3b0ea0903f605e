// The other ways to set the source: a drop on the window, the command line,
// a path typed or pasted into the source edit; names in any language.
#include <windows.h>
#include <shlobj.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "commands.h"
#include "dropped_files.h"
#include "main_window_proc.h"
#include "modal_answerer.h"
#include "resource.h"
#include "source_inputs.h"
#include "started_app.h"
#include "temp_folder.h"

namespace {

// Expected texts are written as UTF-8, the code page the program runs with.
std::string Utf8(const std::wstring& text) {
  // The length -1 makes the call count the closing zero too, so even an empty text gives 1 and
  // pop_back has something to remove. For "é" the size is 3: two bytes and the zero.
  std::string utf8(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
  utf8.pop_back();
  return utf8;
}

void SetEdits(Application& a, const std::string& source, const std::string& destination) {
  // The source goes first because changing it can propose a destination; the second call then puts
  // the wanted one in its place, or empties it.
  a.sourceEdit.SetText(source);
  a.destinationEdit.SetText(destination);
}

// A failure is reported at these lines and not at the caller's, so callers that loop over cases
// name the case with SCOPED_TRACE.
void ExpectEdits(Application& a, const std::string& source, const std::string& destination) {
  EXPECT_EQ(a.sourceEdit.GetText(), source);
  EXPECT_EQ(a.destinationEdit.GetText(), destination);
}

// A folder with files whose names are given in UTF-16, as Windows holds them.
class Files {
 public:
  std::wstring Root() const { return folder_.Root().wstring(); }
  std::wstring Path(const std::wstring& name) const { return Root() + L"\\" + name; }
  std::wstring Write(const std::wstring& name, const std::string& contents) const {
    // The name stays UTF-16 all the way to the file system, so the test does not lean on the code
    // page it checks. The temporary stream closes at the end of this statement, and the file is
    // complete when its path is returned.
    std::ofstream(std::filesystem::path(Path(name)), std::ios::binary) << contents;
    return Path(name);
  }
  std::wstring Folder(const std::wstring& name) const {
    std::filesystem::create_directory(std::filesystem::path(Path(name)));
    return Path(name);
  }
  static std::string Read(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    // A file that cannot be opened reads as an empty string, so a search for text in a page that
    // was not written fails.
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

 private:
  TempFolder folder_;
};

void Drop(Application& a, const std::vector<std::wstring>& names) {
  // The window that gets the message takes over the handle and has to release it; the test must
  // not free it again.
  const HDROP drop = MakeDrop(names);
  SendMessageA(a.mainWindow.window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
  // SendMessageA returns after the message is handled, so the handle must be invalid by now.
  EXPECT_EQ(GlobalFlags(drop), UINT{GMEM_INVALID_HANDLE}) << "the drop was not released";
}

// Moves the focus into the edit, types there and moves the focus away.
void TypeAndLeave(Application& a, iEdit& edit, const std::string& text) {
  // The edit must really have the focus first: EN_KILLFOCUS comes from losing it, and without that
  // the code for leaving the edit would not run.
  SetFocus(edit.window);
  edit.SetText(text);
  // The title edit serves as the place to go because its own notifications lead to no command.
  SetFocus(a.titleEdit.window);
}

TEST(DroppedFiles, TheMainWindowAcceptsThemAndItsExtendedStyleGainsNothingElse) {
  // The toolkit's own bit, and the edge the system gives every window with a caption.
  EXPECT_EQ(StartedApp().mainWindow.GetStyle(true), DWORD{WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE | WS_EX_ACCEPTFILES});
}

TEST(DroppedFiles, TheFirstFileBecomesTheSourceAndFoldersAreSkipped) {
  Application& a = StartedApp();
  Files files;
  // The folder is named like a text file, so its name gives no hint that it must be skipped.
  const std::wstring notes = files.Write(L"notes.txt", "text"), other = files.Write(L"other.txt", "text"),
                     cyrillic = files.Write(L"Привет.txt", "text"), folder = files.Folder(L"folder.txt");
  const struct {
    std::vector<std::wstring> dropped;
    std::wstring source, destination;  // empty: nothing changes
  } cases[] = {
      {{notes}, notes, files.Path(L"notes.html")},
      {{other, notes}, other, files.Path(L"other.html")},
      {{folder, cyrillic, notes}, cyrillic, files.Path(L"Привет.html")},
      {{folder}, L"", L""},
      {{}, L"", L""},
      {{L""}, L"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dropped.size() << " dropped, source " << Utf8(c.source));
    // All cases share one window, so both fields get known values again before each drop.
    SetEdits(a, "C:\\before.txt", "C:\\before.html");
    Drop(a, c.dropped);
    if (c.source.empty()) {
      ExpectEdits(a, "C:\\before.txt", "C:\\before.html");
    } else {
      ExpectEdits(a, Utf8(c.source), Utf8(c.destination));
      // The save dialog is to open in the new source's folder.
      EXPECT_EQ(a.saveDialog.initialDir, Utf8(files.Root()));
    }
  }
}

TEST(CommandLine, TheFirstArgumentBecomesTheSourceAsWindowsParsesIt) {
  Application& a = StartedApp();
  Files files;
  const std::wstring spaced = files.Write(L"my notes.txt", "text"), cyrillic = files.Write(L"Привет.txt", "text"),
                     accented = files.Write(L"résumé.txt", "text"), folder = files.Folder(L"folder");
  wchar_t before[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, before);
  // For the case that gives a bare résumé.txt: the name is resolved against the current folder,
  // and the full path is expected in the field.
  SetCurrentDirectoryW(files.Root().c_str());
  const struct {
    // The whole command line, program name included, as Windows hands it over. The first case
    // names a file that this test does not create and still expects it as the source; the folder,
    // which does exist, is refused.
    std::wstring commandLine, source, destination;  // empty: nothing changes
  } cases[] = {
      {L"Tessary.exe C:\\docs\\notes.txt", L"C:\\docs\\notes.txt", L"C:\\docs\\notes.html"},
      {L"\"C:\\Program Files\\Tessary\\Tessary.exe\" \"" + spaced + L"\"", spaced, files.Path(L"my notes.html")},
      {L"Tessary.exe \"" + cyrillic + L"\" \"" + accented + L"\"", cyrillic, files.Path(L"Привет.html")},
      {L"Tessary.exe résumé.txt", accented, files.Path(L"résumé.html")},
      {L"Tessary.exe", L"", L""},
      {L"Tessary.exe \"\"", L"", L""},
      {L"Tessary.exe \"" + folder + L"\"", L"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.commandLine));
    SetEdits(a, "C:\\before.txt", "C:\\before.html");
    UseCommandLineSource(c.commandLine.c_str());
    if (c.source.empty())
      ExpectEdits(a, "C:\\before.txt", "C:\\before.html");
    else
      ExpectEdits(a, Utf8(c.source), Utf8(c.destination));
  }
  // The current folder belongs to the whole process, and Windows does not delete a folder that is
  // current, so the old one comes back while files still exists.
  SetCurrentDirectoryW(before);
}

// A source set as a whole proposes its destination over any; an edit of the
// source field proposes it only where the user has not set one.
TEST(DestinationRules, ASourceSetAsAWholeProposesTheDestinationAnEditOnlyOverNone) {
  Application& a = StartedApp();
  Files files;
  const std::wstring notes = files.Write(L"notes.txt", "text");
  const std::string page = Utf8(files.Path(L"notes.html"));
  const struct {
    const char* way;
    // True where the way replaces the source as a whole, which also replaces a destination typed
    // by hand.
    bool whole;
    std::function<void()> set;
  } ways[] = {
      {"typed", false, [&] { a.sourceEdit.SetText(Utf8(notes)); }},
      {"pasted", false,
       [&] {
         // Selects the whole text, so that the paste replaces it and does not add to it.
         a.sourceEdit.Send(EM_SETSEL, 0, -1);
         // The temporary UTF-8 string lives to the end of this statement, which is long enough
         // because Send returns after the edit has taken the text.
         a.sourceEdit.Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Utf8(notes).c_str()));
       }},
      {"dropped", true, [&] { Drop(a, {notes}); }},
      {"browsed", true, [&] { UseChosenSource(Utf8(notes)); }},
      {"on the command line", true, [&] { UseCommandLineSource((L"Tessary.exe \"" + notes + L"\"").c_str()); }},
  };
  for (const auto& way : ways) {
    for (const std::string before : {"", "C:\\out\\typed by hand.html"}) {
      SCOPED_TRACE(std::string(way.way) + ", destination before: " + before);
      SetEdits(a, "C:\\other.txt", before);
      way.set();
      // With "typed by hand.html" in the field, a drop gives the proposed page and typing keeps
      // the old text; with an empty field both give the page.
      ExpectEdits(a, Utf8(notes), way.whole || before.empty() ? page : before);
    }
  }
}

// The case: a typo fixed in the source after the destination was
// typed leaves the destination, and Convert writes only that, leaving the
// page the source's name would propose.
TEST(DestinationRules, ATypedDestinationHoldsThroughEditsOfTheSourceAndIsWhatConvertWrites) {
  Application& a = StartedApp();
  TempFolder folder;
  const std::string source = folder.Write("notes.txt", "new text"), old = folder.Write("notes.html", "old page");
  SetEdits(a, "", "");
  SetFocus(a.sourceEdit.window);
  a.sourceEdit.SetText(folder.Path("notez.txt"));
  // The misspelt name gets its own proposal first, which the typed destination then replaces.
  EXPECT_EQ(a.destinationEdit.GetText(), folder.Path("notez.html"));
  TypeAndLeave(a, a.destinationEdit, folder.Path("notes-v2.html"));
  SetFocus(a.sourceEdit.window);
  // The index of the letter before ".txt": for "notes.txt" alone, 9 - 5 = 4. The misspelt name has
  // the same length, so that is where its "z" stands.
  const int typo = static_cast<int>(source.size()) - 5;
  a.sourceEdit.Send(EM_SETSEL, typo, typo + 1);
  a.sourceEdit.Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("s"));
  ExpectEdits(a, source, folder.Path("notes-v2.html"));

  {
    // In a block of its own, so that this answerer is gone before the one for the file dialog is
    // made. No is the answer to showing the page.
    ModalAnswerer answerer(AnswerWith(IDNO));
    SendMessageA(a.mainWindow.window, WM_COMMAND, MAKEWPARAM(IDM_CONVERT, 1), 0);
    WaitForConversion();
    // Exactly one box, the question at the end: a question about overwriting notes.html would make
    // it two.
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].text, "Show dest. file?");
  }
  EXPECT_EQ(TempFolder::Read(old), "old page");
  EXPECT_NE(TempFolder::Read(folder.Path("notes-v2.html")).find("new text"), std::string::npos);
  ExpectEdits(a, source, folder.Path("notes-v2.html"));

  // Emptied, the destination follows the source again; chosen with ">>", it holds.
  TypeAndLeave(a, a.destinationEdit, "");
  // Stands for a later edit of the source: with the destination empty, the proposal is made again.
  a.sourceEdit.SetText(folder.Path("other.txt"));
  EXPECT_EQ(a.destinationEdit.GetText(), folder.Path("other.html"));
  // Has to be in place before BrowseDestination, which opens a modal dialog and would otherwise
  // wait for a user.
  ModalAnswerer chooser([&](HWND dialog, const SeenModal&) { ChooseFile(dialog, folder.Path("chosen.html")); });
  BrowseDestination();
  a.sourceEdit.SetText(source);
  ExpectEdits(a, source, folder.Path("chosen.html"));
  // The names that were merely proposed or chosen, notez.html, other.html and chosen.html, must
  // not exist as files: just the one conversion wrote a page.
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"notes-v2.html", "notes.html", "notes.txt"}));
}

TEST(DestinationRules, TheProposedDestinationTakesSlashesAsWindowsDoes) {
  Application& a = StartedApp();
  const struct {
    // The dot in "my.dir" belongs to a folder, so README gains an extension; "a.b.txt" loses just
    // its last one. A pair of quotes comes off, a lone one stays, and an empty name proposes
    // nothing.
    std::string typed, destination;
  } cases[] = {
      {"C:/Users/me/my.dir/README", "C:/Users/me/my.dir/README.html"},
      {"C:\\docs\\a.b.txt", "C:\\docs\\a.b.html"},
      {"\"C:\\my docs\\notes.txt\"", "C:\\my docs\\notes.html"},
      {"\"C:\\docs\\notes.txt", "\"C:\\docs\\notes.html"},
      {"C:\\docs\\Привет.txt", "C:\\docs\\Привет.html"},
      {"", ""},
      {"\"\"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The destination is emptied because an edit of the source proposes one only then.
    SetEdits(a, "C:\\before.txt", "");
    a.sourceEdit.SetText(c.typed);
    EXPECT_EQ(a.destinationEdit.GetText(), c.destination);
  }
}

// The quotes of "Copy as path" come off when the field is left.
TEST(TypedSource, LeavingAnEditUnquotesIt) {
  Application& a = StartedApp();
  const struct {
    // Refers to the application's own edit, so that typing and checking act on the same control.
    iEdit& edit;
    std::string typed, left;
  } cases[] = {
      {a.sourceEdit, "\"C:\\my docs\\notes.txt\"", "C:\\my docs\\notes.txt"},
      {a.sourceEdit, "\"C:\\docs\\notes.txt", "\"C:\\docs\\notes.txt"},
      {a.sourceEdit, "\"\"", ""},
      {a.destinationEdit, "\"C:\\out\\page.html\"", "C:\\out\\page.html"},
      {a.destinationEdit, "C:\\out\\page.html", "C:\\out\\page.html"},
      {a.destinationEdit, "\"", "\""},
      {a.destinationEdit, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SetEdits(a, "", "");
    // Quotes come off as a pair: the text that is a single quote, both its first and its last
    // character, stays as it is.
    TypeAndLeave(a, c.edit, c.typed);
    EXPECT_EQ(c.edit.GetText(), c.left);
  }
}

// Each way of setting the source, then Ctrl+E with the focus where it was:
// the very file is converted beside itself, whatever its name's script.
TEST(SourceInputs, NamesInAnyLanguageConvertThatVeryFile) {
  Application& a = StartedApp();
  Files files;
  const struct {
    const char* way;
    std::wstring name;
    std::function<void(const std::wstring& path)> set;
  } cases[] = {
      {"typed with quotes", L"résumé.txt",
       [&](const std::wstring& path) {
         // The focus stays in the field, so the quotes are still there when Convert is sent, and
         // the conversion has to cope with them itself.
         SetFocus(a.sourceEdit.window);
         // Built by appending: g++ 12 warns falsely on a literal + a string here.
         std::string quoted(1, '"');
         quoted.append(Utf8(path)).push_back('"');
         a.sourceEdit.SetText(quoted);
       }},
      {"dropped", L"Привет.txt", [&](const std::wstring& path) { Drop(a, {path}); }},
      {"on the command line", L"Ελληνικά ñ.txt",
       [&](const std::wstring& path) { UseCommandLineSource((L"Tessary.exe \"" + path + L"\"").c_str()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    const std::wstring source = files.Write(c.name, "a < b\r\n");
    // Empties what the case before left, above all the destination, so that each source proposes
    // its own page.
    SetEdits(a, "", "");
    c.set(source);
    ModalAnswerer answerer(AnswerWith(IDNO));
    // The high word 1 is how a WM_COMMAND from an accelerator differs from one sent by a menu,
    // which has 0.
    SendMessageA(a.mainWindow.window, WM_COMMAND, MAKEWPARAM(IDM_CONVERT, 1), 0);
    // The page and the boxes are looked at after the conversion has ended, not merely after the
    // command returned.
    WaitForConversion();
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].text, "Show dest. file?");
    // Drops the four characters of ".txt", the extension that all the names here share.
    const std::wstring page = source.substr(0, source.size() - 4) + L".html";
    EXPECT_NE(Files::Read(page).find("a &lt; b<BR>\r\n"), std::string::npos) << Utf8(page);
  }
}

TEST(SourceInputs, OnlyTheSourceAndDestinationEditsAreNoticed) {
  const Application& a = StartedApp();
  const struct {
    HWND control;
    WORD code;
    Command command;
  } cases[] = {
      {a.sourceEdit.window, EN_CHANGE, SourceEditChanged},
      {a.sourceEdit.window, EN_KILLFOCUS, SourceEditLeft},
      {a.destinationEdit.window, EN_KILLFOCUS, DestinationEditLeft},
      {a.destinationEdit.window, EN_CHANGE, DestinationEditChanged},
      {a.titleEdit.window, EN_KILLFOCUS, nullptr},
      {a.titleEdit.window, EN_CHANGE, nullptr},
      {nullptr, EN_KILLFOCUS, nullptr},
  };
  // The commands are looked up and compared as pointers, not run, so the window's fields stay
  // untouched.
  for (const auto& c : cases) EXPECT_EQ(EditNotificationFor(c.control, c.code), c.command) << c.control << " " << c.code;
}

// The shell keeps a recent document as a shortcut named after it in the
// user's Recent folder.
std::filesystem::path RecentShortcut(const std::wstring& name) {
  wchar_t recent[MAX_PATH] = L"";
  SHGetFolderPathW(nullptr, CSIDL_RECENT, nullptr, SHGFP_TYPE_CURRENT, recent);
  // The shortcut keeps the document's extension: dropped.txt becomes dropped.txt.lnk.
  return std::filesystem::path(recent) / (name + L".lnk");
}

TEST(SourceInputs, ASourceSetOutsideTheFileDialogBecomesARecentDocument) {
  Application& a = StartedApp();
  Files files;
  const std::wstring typed = files.Write(L"typed source.txt", "text"), dropped = files.Write(L"dropped.txt", "text"),
                     named = files.Write(L"named on the command line.txt", "text");
  const struct {
    const char* way;
    // Used to find the shortcut, also in the cases that expect none. "typed so" is a path with no
    // file behind it, and the last case is a folder.
    std::wstring name;  // the file the shortcut is named after
    std::function<void()> set;
    bool recent;
  } cases[] = {
      {"typed", L"typed source.txt", [&] { TypeAndLeave(a, a.sourceEdit, Utf8(typed)); }, true},
      {"dropped", L"dropped.txt", [&] { Drop(a, {dropped}); }, true},
      {"on the command line", L"named on the command line.txt",
       [&] { UseCommandLineSource((L"Tessary.exe \"" + named + L"\"").c_str()); }, true},
      {"half typed", L"typed so", [&] { TypeAndLeave(a, a.sourceEdit, Utf8(files.Path(L"typed so"))); }, false},
      {"a folder typed", L"folder", [&] { TypeAndLeave(a, a.sourceEdit, Utf8(files.Folder(L"folder"))); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    // A shortcut left by an earlier run would pass for a new one.
    std::filesystem::remove(RecentShortcut(c.name));
    c.set();
    EXPECT_EQ(std::filesystem::exists(RecentShortcut(c.name)), c.recent);
    // The Recent folder is the user's own, so the test takes its shortcut out again.
    std::filesystem::remove(RecentShortcut(c.name));
  }
}

}  // namespace
