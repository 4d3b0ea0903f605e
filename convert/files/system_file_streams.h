// The system's own files as a conversion reads and writes them.
#pragma once

#include "file_streams.h"

// Sources opened with OpenSourceFile, pages written with OpenPageFile and
// compared with IsSameFile.
FileStreams SystemFileStreams();
