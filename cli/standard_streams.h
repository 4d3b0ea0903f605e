// Standard input as a source and standard output as a page, for "-".
#pragma once

#include <memory>
#include <string>

#include "page_stream.h"
#include "source_stream.h"

// Standard input, read twice: a redirected file directly, from where it
// stood; a pipe or terminal is first copied to an unnamed temporary file.
// Null, with the system's reason, when that copy fails.
std::unique_ptr<SourceStream> OpenStandardInput(std::string& reason);

// Standard output, written as it comes: no temporary file, every write
// checked, committed by flushing it.
std::unique_ptr<PageStream> OpenStandardOutput(std::string& reason);
