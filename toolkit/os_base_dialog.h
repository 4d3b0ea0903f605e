// State and steps shared by the common Open and Save As dialogs.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <deque>
#include <string>

// The dialogs are handed the full record, with the fields added after the older 76-byte form.
static_assert(sizeof(OPENFILENAMEA) == 88);

class iOSBaseDialog {
 public:
  static constexpr DWORD bufferSize = 2000;

  HWND owner{};
  OPENFILENAMEA ofn{};
  std::string defExt;
  // Description and pattern pairs, each text followed by a NUL.
  std::string filter;
  // Pre-fills the name box; after a showing, the chosen path (or the directory of several).
  std::string fileName;
  std::deque<std::string> selectedFiles;
  std::string initialDir;
  char fileBuffer[bufferSize]{};
  bool multiSelect{};
  bool explorer{};
  bool hideReadOnly{};
  bool noNetworkButton{};
  bool overwritePrompt{};
  bool noReadOnlyReturn{};
  bool readOnly{};
  bool showHelp{};
  // Only ever gains bits: a switch turned off later keeps its flag.
  DWORD dialogFlags{};
  // Counted from 1; 0 lets the dialog take the first pair.
  DWORD filterIndex{};

  void AddFilter(const std::string& description, const std::string& pattern);
  void Prepare();
  void ApplyOptions();
  void SplitSelection();

 protected:
  // Prepares, shows the dialog with showDialog and takes over its result.
  bool Run(BOOL (WINAPI* showDialog)(LPOPENFILENAMEA));
};
