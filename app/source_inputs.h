// The ways to set the source besides ">>": a file dropped on the window, a
// file named on the command line, a path typed or pasted into the source edit.
// Each ends where ">>" does, in UseChosenSource, or proposes the destination
// as it does.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

// The path without the double quotes that Explorer's "Copy as path" puts
// around it; Windows file names cannot hold a quote.
std::string Unquoted(const std::string& path);

// A change of the source edit's text proposes the destination again, unless
// the user typed or chose the destination.
void SourceEditChanged();
// A change of the destination edit's text not made by the program holds the
// destination; an empty one follows the source again.
void DestinationEditChanged();
// The destination beside source, named after it, in the destination edit;
// none for no source.
void ProposeDestination(const std::string& source);
// When the source edit loses the focus: its text unquoted, and an existing
// file added to the recent documents.
void SourceEditLeft();
// When the destination edit loses the focus: its text unquoted.
void DestinationEditLeft();
// Both, for a Convert that leaves the focus where it is (Ctrl+E).
void SettleTypedPaths();

// Takes a file as the source, and adds it to the recent documents; false,
// and nothing changes, for a folder or no name.
bool UseGivenSource(const std::wstring& path);
// The first dropped file that is not a folder becomes the source; the drop is
// always released.
void UseDroppedFiles(HDROP drop);
// The first argument after the program's name, parsed as Windows parses a
// command line, becomes the source; any later one is ignored.
void UseCommandLineSource(const wchar_t* commandLine);
