// Plays the user's part in a common file dialog: a helper thread finds the dialog that this
// thread shows and runs a script on it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

using DialogScript = std::function<void(HWND dialog)>;

struct DrivenShowing {
  bool result;       // what the showing returned
  bool dialogFound;  // whether the script ran on a dialog
};

// Calls show on this thread while script runs on the dialog that comes up. A script that leaves
// the dialog open has it cancelled, so that a failing test cannot hang the run.
DrivenShowing ShowDriven(const std::function<bool()>& show, const DialogScript& script);

// What a script does and sees, from the helper thread.
std::string NameBoxText(HWND dialog);
// The name of the folder whose files the dialog lists.
std::string FolderShown(HWND dialog);
void TypeName(HWND dialog, const std::string& name);
int FilterCount(HWND dialog);
// The selected pair of the file-type list, counted from 0.
int FilterSelection(HWND dialog);
void ChooseFilter(HWND dialog, int index);
bool ReadOnlyChecked(HWND dialog);
void Confirm(HWND dialog);
void Cancel(HWND dialog);
