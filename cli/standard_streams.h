// Standard output as a page, for "-" (standard input is a source of the
// file layer's: OpenStandardInput).
#pragma once

#include <memory>
#include <string>

#include "page_stream.h"

// Standard output, written as it comes: no temporary file, every write
// checked, committed by flushing it.
std::unique_ptr<PageStream> OpenStandardOutput(std::string& reason);
