// The conversion's files in a browser: the source the user chose, read by
// the worker script, and a page it offers as a download.
#pragma once

#include "file_streams.h"

FileStreams BrowserFileStreams();
