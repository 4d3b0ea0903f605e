// A page for a destination: a temporary file that replaces the file there
// whole, or the device or pipe there written as the page comes.
#pragma once

#include <memory>
#include <string>

#include "page_stream.h"
#include "temporary_file.h"

// A page for the destination; null, with the system's reason, when it
// cannot be written there.
std::unique_ptr<PageStream> OpenPageFile(const std::string& destination, std::string& reason);
// The same, choosing whether the temporary file may be unnamed.
std::unique_ptr<PageStream> OpenPageFile(const std::string& destination, file_system::Naming naming,
                                         std::string& reason);
