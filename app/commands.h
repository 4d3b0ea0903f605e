// The five commands of the main window. Each but Convert runs to its end
// inside one WM_COMMAND; Convert starts a conversion that runs on.
#pragma once

#include <windows.h>

#include <string>

using Command = void (*)();

void ShowAbout();
void OpenWebSite();
void BrowseSource();
void BrowseDestination();
// ConvertFile with the main window's feedback, on a thread of its own.
void Convert();

// While a conversion runs no command starts.
bool ConversionRunning();
// Esc: the conversion stops before its next piece, or, blocked in a read,
// within seconds.
void StopConversion();
// The timer that WM_TIMER names while a stop is awaited.
bool IsStopTimer(UINT_PTR timer);
// On that timer: a blocked read cancelled once more, or abandoned.
void WhileStopping();
// Closing the window stops the conversion; the window closes once it has.
void CloseWhenStopped();
// The user's session ends: a conversion stops, taking its unfinished page
// away, before the system ends the program.
void EndSession();
// When the conversion with that ticket has returned: the fields and switches
// take input again, its state is kept, and the window closes or the focus
// returns.
void ConversionEnded(WPARAM ticket);

// What BrowseSource does with the file chosen in the open dialog: takes it as
// the source and proposes a destination beside it.
void UseChosenSource(const std::string& path);
