// Files named outside the window: dropped on it or given on the command line.
#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "commands.h"
#include "recent_documents.h"
#include "source_inputs.h"

namespace {

// The ANSI calls take the system's code page, UTF-8 under the program's manifest.
std::string AnsiText(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                       nullptr);
  std::string ansi(size, '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), ansi.data(), size, nullptr, nullptr);
  return ansi;
}

// "Open with" passes full paths, a console may pass a name in its current folder.
std::wstring FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
  return full;
}

std::wstring DroppedFile(HDROP drop, UINT index) {
  std::wstring name(DragQueryFileW(drop, index, nullptr, 0), L'\0');
  DragQueryFileW(drop, index, name.data(), static_cast<UINT>(name.size() + 1));
  return name;
}

struct DropRelease {
  HDROP drop;
  ~DropRelease() { DragFinish(drop); }
};

}  // namespace

bool UseGivenSource(const std::wstring& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  const std::string source = AnsiText(path);
  UseChosenSource(source);
  AddToRecentDocuments(source);
  return true;
}

void UseDroppedFiles(HDROP drop) {
  const DropRelease release{drop};
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i)
    if (UseGivenSource(DroppedFile(drop, i))) return;
}

void UseCommandLineSource(const wchar_t* commandLine) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(commandLine, &count);
  if (!arguments) return;
  const std::wstring source = count >= 2 ? arguments[1] : L"";
  LocalFree(arguments);
  UseGivenSource(FullPath(source));
}
