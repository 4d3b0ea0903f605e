// A page written to a temporary file that replaces the destination whole.
#pragma once

#include <memory>
#include <string>

#include "convert/file_system.h"
#include "convert/page_stream.h"

// OpenPageFile, choosing whether the temporary file may be unnamed.
std::unique_ptr<PageStream> OpenPageFile(const std::string& destination, file_system::Naming naming,
                                         std::string& reason);
