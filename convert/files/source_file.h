// A source text in a file of the system's.
#pragma once

#include <memory>
#include <string>

#include "source_stream.h"

// The file at path opened for reading in binary mode; null, with the
// system's reason, when it cannot be read (a folder cannot).
std::unique_ptr<SourceStream> OpenSourceFile(const std::string& path, std::string& reason);
