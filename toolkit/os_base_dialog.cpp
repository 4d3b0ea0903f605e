// Shared steps of the common file dialogs: docs for OPENFILENAMEA and OFN_ALLOWMULTISELECT.
#include "os_base_dialog.h"

#include <cstring>

void iOSBaseDialog::AddFilter(const std::string& description, const std::string& pattern) {
  filter += description;
  filter += '\0';
  filter += pattern;
  filter += '\0';
}

void iOSBaseDialog::ApplyOptions() {
  if (multiSelect) dialogFlags |= OFN_ALLOWMULTISELECT;
  if (explorer) dialogFlags |= OFN_EXPLORER;
  if (hideReadOnly) dialogFlags |= OFN_HIDEREADONLY;
  if (noNetworkButton) dialogFlags |= OFN_NONETWORKBUTTON;
  if (overwritePrompt) dialogFlags |= OFN_OVERWRITEPROMPT;
  if (noReadOnlyReturn) dialogFlags |= OFN_NOREADONLYRETURN;
  if (readOnly) dialogFlags |= OFN_READONLY;
  if (showHelp) dialogFlags |= OFN_SHOWHELP;
}

void iOSBaseDialog::Prepare() {
  std::memset(fileBuffer, 0, sizeof(fileBuffer));
  // A name that would not fit with its NUL leaves the name box empty.
  if (fileName.size() < bufferSize) std::memcpy(fileBuffer, fileName.c_str(), fileName.size() + 1);
  ApplyOptions();

  ofn = OPENFILENAMEA{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = owner;
  ofn.lpstrInitialDir = initialDir.c_str();
  ofn.nFilterIndex = filterIndex;
  ofn.Flags = dialogFlags;
  // The list must end in two NULs; the append may move the text, so take its address after.
  filter += '\0';
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrCustomFilter = nullptr;
  ofn.lpstrFile = fileBuffer;
  ofn.nMaxFile = bufferSize;
  ofn.lpstrDefExt = defExt.c_str();
}

// The buffer holds either one full path or a directory followed by names, each ended by a NUL,
// with one more NUL after the last.
void iOSBaseDialog::SplitSelection() {
  selectedFiles.clear();
  std::string name;
  bool afterNul = false;
  for (DWORD i = 0; i < bufferSize; ++i) {
    const char c = fileBuffer[i];
    if (c != '\0') {
      name += c;
      afterNul = false;
    } else if (afterNul) {
      break;
    } else {
      selectedFiles.push_back(name);
      name.clear();
      afterNul = true;
    }
  }
  if (selectedFiles.size() < 2) return;

  const std::string directory = selectedFiles.front();
  const bool endsInSlash = !directory.empty() && directory.back() == '\\';
  for (auto entry = selectedFiles.begin() + 1; entry != selectedFiles.end(); ++entry) {
    *entry = directory + (endsInSlash ? "" : "\\") + *entry;
  }
  selectedFiles.pop_front();
}

bool iOSBaseDialog::Run(BOOL (WINAPI* showDialog)(LPOPENFILENAMEA)) {
  Prepare();
  if (!showDialog(&ofn)) return false;
  fileName = fileBuffer;
  if (multiSelect) {
    SplitSelection();
  } else {
    // The next showing opens on the filter that was in use.
    filterIndex = ofn.nFilterIndex;
  }
  return true;
}
