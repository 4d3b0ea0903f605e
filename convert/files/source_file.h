// A source text in a file of the system's.
#pragma once

#include <memory>
#include <string>

#include "source_stream.h"

// The file at path opened for reading in binary mode. One that cannot be
// read twice (a pipe, a FIFO, a terminal, a device) is read to its end once
// and kept in a spool file (SpoolFile). Null, with the system's reason,
// when it cannot be read (a folder cannot). A descriptor the process holds
// (/dev/stdin, /dev/fd/N) is read from where it stands.
std::unique_ptr<SourceStream> OpenSourceFile(const std::string& path, std::string& reason);

// Standard input in the same way; a file is read from where it stands.
std::unique_ptr<SourceStream> OpenStandardInput(std::string& reason);
