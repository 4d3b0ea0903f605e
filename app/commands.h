// The five commands of the main window, each run to its end inside one WM_COMMAND.
#pragma once

#include <string>

using Command = void (*)();

void ShowAbout();
void OpenWebSite();
void BrowseSource();
void BrowseDestination();
// ConvertFile with the main window's feedback.
void Convert();

// What BrowseSource does with the file chosen in the open dialog: takes it as
// the source and proposes a destination beside it.
void UseChosenSource(const std::string& path);
