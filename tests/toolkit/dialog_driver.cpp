/*
 * Lets a script operate a common file dialog while the thread that shows it is blocked inside the
 * showing. ShowDriven starts a helper thread that polls the caller's windows until a visible
 * dialog turns up, runs the script on it and then sees to it that the dialog closes. The other
 * public functions are the script's tools; they reach the dialog's controls through the ids of
 * dlgs.h. Scripts run on the helper thread, so what they note down should be read only after
 * ShowDriven has returned.
 */
#include "dialog_driver.h"

#include <dlgs.h>

#include <chrono>
#include <thread>

namespace {

using std::chrono::steady_clock;
using namespace std::chrono_literals;

// Matches the window class that Windows gives its dialogs. A dialog that exists but is not yet
// shown is passed over and found by a later poll. A class name too long for the array is cut
// short, which cannot produce a false match with the six characters sought.
BOOL CALLBACK RememberVisibleDialog(HWND window, LPARAM found) {
  char name[16] = "";
  GetClassNameA(window, name, sizeof(name));
  if (std::string(name) == "#32770" && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    // FALSE ends the enumeration, so the first match is kept.
    return FALSE;
  }
  return TRUE;
}

// Gives up after 10 seconds and returns null, which ShowDriven reports as no dialog found.
HWND WaitForDialog(DWORD thread) {
  const auto deadline = steady_clock::now() + 10s;
  HWND dialog = nullptr;
  while (!dialog && steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
    EnumThreadWindows(thread, RememberVisibleDialog, reinterpret_cast<LPARAM>(&dialog));
  }
  return dialog;
}

bool WaitUntilClosed(HWND dialog) {
  const auto deadline = steady_clock::now() + 5s;
  while (IsWindow(dialog)) {
    if (steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

BOOL CALLBACK RememberEdit(HWND window, LPARAM found) {
  char name[16] = "";
  GetClassNameA(window, name, sizeof(name));
  if (std::string(name) == "Edit") {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

// The Explorer-style dialog has a combo box with an edit inside; the older one a plain edit.
HWND NameBox(HWND dialog) {
  const HWND combo = GetDlgItem(dialog, cmb13);
  if (!combo) return GetDlgItem(dialog, edt1);
  HWND edit = nullptr;
  EnumChildWindows(combo, RememberEdit, reinterpret_cast<LPARAM>(&edit));
  return edit;
}

// Posted, not sent: the helper goes on at once instead of waiting until the dialog's thread has
// dealt with the command, and so its time limits keep working.
void Press(HWND dialog, int button) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

}  // namespace

DrivenShowing ShowDriven(const std::function<bool()>& show, const DialogScript& script) {
  bool found = false;
  // The thread id is captured while the lambda is being built, on the calling thread. Asked for
  // inside the body, it would be the helper's own and the search would find nothing.
  std::thread helper([&found, &script, thread = GetCurrentThreadId()] {
    const HWND dialog = WaitForDialog(thread);
    if (!dialog) return;
    found = true;
    script(dialog);
    // The means get stronger: 5 seconds for the script's own ending, then Cancel, another 5
    // seconds, then WM_CLOSE.
    if (!WaitUntilClosed(dialog)) {
      Press(dialog, IDCANCEL);
      if (!WaitUntilClosed(dialog)) PostMessageA(dialog, WM_CLOSE, 0, 0);
    }
  });
  const bool result = show();
  // The helper holds references to found and script, so it must end before this function returns.
  // The join also makes reading found on the next line free of a race.
  helper.join();
  return {result, found};
}

std::string NameBoxText(HWND dialog) {
  char text[2000] = "";
  GetWindowTextA(NameBox(dialog), text, sizeof(text));
  return text;
}

std::string FolderShown(HWND dialog) {
  char text[MAX_PATH] = "";
  GetDlgItemTextA(dialog, cmb2, text, sizeof(text));
  return text;
}

void TypeName(HWND dialog, const std::string& name) { SetWindowTextA(NameBox(dialog), name.c_str()); }

int FilterCount(HWND dialog) {
  return static_cast<int>(SendDlgItemMessageA(dialog, cmb1, CB_GETCOUNT, 0, 0));
}

int FilterSelection(HWND dialog) {
  return static_cast<int>(SendDlgItemMessageA(dialog, cmb1, CB_GETCURSEL, 0, 0));
}

// Selecting an entry does not tell the dialog; the notifications of a user's choice do.
void ChooseFilter(HWND dialog, int index) {
  const HWND list = GetDlgItem(dialog, cmb1);
  SendMessageA(list, CB_SETCURSEL, index, 0);
  for (const WORD notification : {CBN_SELCHANGE, CBN_SELENDOK}) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, notification), reinterpret_cast<LPARAM>(list));
  }
}

bool ReadOnlyChecked(HWND dialog) { return IsDlgButtonChecked(dialog, chx1) == BST_CHECKED; }

void Confirm(HWND dialog) { Press(dialog, IDOK); }

void Cancel(HWND dialog) { Press(dialog, IDCANCEL); }
