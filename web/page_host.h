// What the page's worker script provides to the conversion: the browser's
// files and the page's controls. Implemented in page_host.js; a text that
// comes back (a reason) is the host's to free.
#pragma once

#include <cstddef>

extern "C" {
// The source: opened (its first bytes read ahead), 0 and *reason when it
// cannot be read; the next bytes into buffer, or -1 and *reason. Reading
// may wait for the browser, the core's stack put aside meanwhile (Asyncify).
int TessaryOpenSource(char** reason);
int TessaryReadSource(char* buffer, std::size_t size, char** reason);
int TessaryRewindSource(char** reason);
// Its size in bytes, as the browser saw it when the file was chosen.
double TessarySourceSize();
// The page being written: 0 and *reason when it failed.
int TessaryOpenPage(char** reason);
int TessaryWritePage(const char* data, std::size_t size, char** reason);
// Emptied, to be written again from its start.
int TessaryRestartPage(char** reason);
int TessaryCommitPage(char** reason);
void TessaryDiscardPage();

void TessaryShowStatus(const char* text);
void TessaryShowProgress(unsigned percent);
void TessaryEnableCommands(int on);
void TessaryShowError(const char* message, const char* reason);
void TessaryOfferPage(const char* name);
}
