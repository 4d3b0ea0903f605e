#include "host_system.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>

#include "file_identity_win.h"
#include "long_path_win.h"
#include "system_error_text.h"

// The runtime would expand wildcards in every argument, option values too;
// ExpandWildcards does it for SOURCE operands only.
int _dowildcard = 0;

namespace host_system {

namespace {

std::string FullPath(const std::string& path) {
  const DWORD size = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::string full(size, '\0');
  const DWORD length = GetFullPathNameA(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return full;
}

// The text in the ANSI code page; false when a character has no exact form
// there (the default character would stand in for it).
bool ToCodePage(const wchar_t* text, int length, std::string& narrow) {
  narrow.clear();
  if (length == 0) return true;
  BOOL usedDefault = FALSE;
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, length, nullptr, 0, nullptr, &usedDefault);
  if (size <= 0 || usedDefault) return false;
  narrow.resize(static_cast<std::size_t>(size));
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, length, narrow.data(), size, nullptr, &usedDefault);
  return !usedDefault;
}

// The argument with each character the code page cannot hold shown as \uXXXX.
std::string Described(const std::wstring& argument) {
  std::string shown;
  for (std::size_t k = 0; k < argument.size();) {
    const bool pair = IS_HIGH_SURROGATE(argument[k]) && k + 1 < argument.size();
    const int length = pair ? 2 : 1;
    std::string narrow;
    if (ToCodePage(argument.data() + k, length, narrow)) {
      shown += narrow;
    } else {
      const unsigned code = pair ? 0x10000 + ((argument[k] - 0xD800u) << 10) + (argument[k + 1] - 0xDC00u)
                                 : static_cast<unsigned>(argument[k]);
      char escaped[16];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", code);
      shown += escaped;
    }
    k += static_cast<std::size_t>(length);
  }
  return shown;
}

}  // namespace

PathStyle PathRules() { return PathStyle::Windows; }

bool StandardErrorIsTerminal() {
  DWORD mode;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

bool OpenWithViewer(const std::string& path, std::string& reason) {
  // Some handlers of "open" are COM objects and expect COM on the calling thread.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // The viewer starts in another folder, so it gets the full path; it is the
  // handler of .html pages whatever the page's own name, which may be a.bat.
  const std::string fullPath = FullPath(path);
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_CLASSNAME;
  info.lpVerb = "open";
  info.lpFile = fullPath.c_str();
  info.lpClass = ".html";
  info.nShow = SW_SHOWMAXIMIZED;
  if (ShellExecuteExA(&info)) return true;
  return FailWithLastError(reason);
}

void UseBinaryMode(std::FILE* stream) { _setmode(_fileno(stream), _O_BINARY); }

bool IsStandardOutput(const std::string& source) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  const bool standardInput = source == "-";
  const HANDLE input = standardInput ? GetStdHandle(STD_INPUT_HANDLE)
                                     : file_system::OpenForIdentity(file_system::LongPath(source));
  BY_HANDLE_FILE_INFORMATION out, in;
  const bool known = GetFileType(output) == FILE_TYPE_DISK && GetFileInformationByHandle(output, &out) &&
                     input != INVALID_HANDLE_VALUE && GetFileInformationByHandle(input, &in);
  if (!standardInput && input != INVALID_HANDLE_VALUE) CloseHandle(input);
  return known && out.dwVolumeSerialNumber == in.dwVolumeSerialNumber && out.nFileIndexHigh == in.nFileIndexHigh &&
         out.nFileIndexLow == in.nFileIndexLow;
}

// Windows gives its descriptors no names.
bool NamesHeldDescriptor(const std::string&) { return false; }

bool IsFolder(const std::string& path, std::string& reason) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    reason = LastSystemErrorText();
    return false;
  }
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) reason = "not a folder";
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Where the UTF-8 code page of the manifest is honoured the runtime's
// arguments are exact; elsewhere the ANSI ones may hold look-alikes ("best
// fit") of what was typed, so they are read again from the UTF-16 command line.
bool ProgramArguments(int argc, char** argv, std::vector<std::string>& arguments, std::string& error) {
  arguments.assign(argv + 1, argv + argc);
  if (GetACP() == CP_UTF8) return true;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return true;
  std::vector<std::string> exact;
  for (int k = 1; k < count && error.empty(); ++k) {
    const std::wstring argument = wide[k];
    std::string narrow;
    if (ToCodePage(argument.data(), static_cast<int>(argument.size()), narrow)) {
      exact.push_back(narrow);
    } else {
      error = "argument '" + Described(argument) + "' holds characters that code page " + std::to_string(GetACP()) +
              " cannot hold; nothing was converted";
    }
  }
  LocalFree(wide);
  if (error.empty()) arguments = std::move(exact);
  return error.empty();
}

std::vector<std::string> ExpandWildcards(const std::string& source) {
  // A "\\?\" path is taken literally, its own '?' included.
  if (source.starts_with("\\\\?\\") || source.find_first_of("*?") == std::string::npos) return {source};
  const std::size_t separator = source.find_last_of("\\/:");
  const std::string folder = separator == std::string::npos ? "" : source.substr(0, separator + 1);
  std::vector<std::string> files;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileExA(source.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(folder + found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  std::ranges::sort(files);
  return files;
}

}  // namespace host_system
