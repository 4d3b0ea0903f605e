// The other ways to set the source: a drop on the window, the command line,
// a path typed or pasted into the source edit; names in any language.
#include <windows.h>
#include <shlobj.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "main_window_proc.h"
#include "modal_answerer.h"
#include "resource.h"
#include "source_inputs.h"
#include "started_app.h"
#include "temp_folder.h"

namespace {

// Expected texts are written as UTF-8, the code page the program runs with.
std::string Utf8(const std::wstring& text) {
  std::string utf8(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
  utf8.pop_back();
  return utf8;
}

void SetEdits(Application& a, const std::string& source, const std::string& destination) {
  a.sourceEdit.SetText(source);
  a.destinationEdit.SetText(destination);
}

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
    std::ofstream(std::filesystem::path(Path(name)), std::ios::binary) << contents;
    return Path(name);
  }
  std::wstring Folder(const std::wstring& name) const {
    std::filesystem::create_directory(std::filesystem::path(Path(name)));
    return Path(name);
  }
  static std::string Read(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

 private:
  TempFolder folder_;
};

// A drop as the shell hands it over: a DROPFILES header and a list of UTF-16
// names, each ended by a NUL, with one more NUL after the last.
HDROP MakeDrop(const std::vector<std::wstring>& names) {
  std::wstring list;
  for (const std::wstring& name : names) list += name + L'\0';
  list += L'\0';
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::memcpy(header + 1, list.data(), list.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

void Drop(Application& a, const std::vector<std::wstring>& names) {
  const HDROP drop = MakeDrop(names);
  SendMessageA(a.mainWindow.window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
  EXPECT_EQ(GlobalFlags(drop), UINT{GMEM_INVALID_HANDLE}) << "the drop was not released";
}

// Moves the focus into the edit, types there and moves the focus away.
void TypeAndLeave(Application& a, iEdit& edit, const std::string& text) {
  SetFocus(edit.window);
  edit.SetText(text);
  SetFocus(a.titleEdit.window);
}

TEST(DroppedFiles, TheMainWindowAcceptsThemAndItsExtendedStyleGainsNothingElse) {
  // The toolkit's own bit, and the edge the system gives every window with a caption.
  EXPECT_EQ(StartedApp().mainWindow.GetStyle(true), DWORD{WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE | WS_EX_ACCEPTFILES});
}

TEST(DroppedFiles, TheFirstFileBecomesTheSourceAndFoldersAreSkipped) {
  Application& a = StartedApp();
  Files files;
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
    SetEdits(a, "C:\\before.txt", "C:\\before.html");
    Drop(a, c.dropped);
    if (c.source.empty())
      ExpectEdits(a, "C:\\before.txt", "C:\\before.html");
    else
      ExpectEdits(a, Utf8(c.source), Utf8(c.destination));
  }
  EXPECT_EQ(a.saveDialog.initialDir, Utf8(files.Root()));
}

TEST(CommandLine, TheFirstArgumentBecomesTheSourceAsWindowsParsesIt) {
  Application& a = StartedApp();
  Files files;
  const std::wstring spaced = files.Write(L"my notes.txt", "text"), cyrillic = files.Write(L"Привет.txt", "text"),
                     accented = files.Write(L"résumé.txt", "text"), folder = files.Folder(L"folder");
  wchar_t before[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, before);
  SetCurrentDirectoryW(files.Root().c_str());
  const struct {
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
  SetCurrentDirectoryW(before);
}

TEST(TypedSource, LeavingTheSourceEditUnquotesItAndProposesAnEmptyDestination) {
  Application& a = StartedApp();
  const struct {
    std::string typed, destinationBefore, source, destination;
  } cases[] = {
      {"C:\\docs\\notes.txt", "", "C:\\docs\\notes.txt", "C:\\docs\\notes.html"},
      {"\"C:\\my docs\\notes.txt\"", "", "C:\\my docs\\notes.txt", "C:\\my docs\\notes.html"},
      {"C:\\docs\\Привет.txt", "", "C:\\docs\\Привет.txt", "C:\\docs\\Привет.html"},
      {"C:\\docs\\notes.txt", "C:\\out\\kept.html", "C:\\docs\\notes.txt", "C:\\out\\kept.html"},
      {"\"C:\\docs\\notes.txt\"", "C:\\out\\kept.html", "C:\\docs\\notes.txt", "C:\\out\\kept.html"},
      {"", "", "", ""},
      {"\"\"", "", "", ""},
      {"\"C:\\docs\\notes.txt", "", "\"C:\\docs\\notes.txt", "\"C:\\docs\\notes.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed + " with destination " + c.destinationBefore);
    SetEdits(a, "", c.destinationBefore);
    TypeAndLeave(a, a.sourceEdit, c.typed);
    ExpectEdits(a, c.source, c.destination);
  }
}

TEST(TypedSource, LeavingTheDestinationEditUnquotesIt) {
  Application& a = StartedApp();
  const struct {
    std::string typed, destination;
  } cases[] = {
      {"\"C:\\out\\page.html\"", "C:\\out\\page.html"},
      {"C:\\out\\page.html", "C:\\out\\page.html"},
      {"\"", "\""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SetEdits(a, "C:\\docs\\notes.txt", "");
    TypeAndLeave(a, a.destinationEdit, c.typed);
    ExpectEdits(a, "C:\\docs\\notes.txt", c.destination);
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
    SetEdits(a, "", "");
    c.set(source);
    ModalAnswerer answerer(AnswerWith(IDNO));
    SendMessageA(a.mainWindow.window, WM_COMMAND, MAKEWPARAM(IDM_CONVERT, 1), 0);
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].text, "Show dest. file?");
    const std::wstring page = source.substr(0, source.size() - 4) + L".html";
    EXPECT_NE(Files::Read(page).find("a &lt; b<BR>\r\n"), std::string::npos) << Utf8(page);
  }
}

TEST(SourceInputs, OnlyTheEditsLosingTheFocusAreNoticed) {
  const Application& a = StartedApp();
  EXPECT_EQ(EditNotificationFor(a.sourceEdit.window, EN_KILLFOCUS), SourceEditLeft);
  EXPECT_EQ(EditNotificationFor(a.destinationEdit.window, EN_KILLFOCUS), DestinationEditLeft);
  EXPECT_EQ(EditNotificationFor(a.titleEdit.window, EN_KILLFOCUS), nullptr);
  EXPECT_EQ(EditNotificationFor(a.sourceEdit.window, EN_CHANGE), nullptr);
  EXPECT_EQ(EditNotificationFor(nullptr, EN_KILLFOCUS), nullptr);
}

}  // namespace
