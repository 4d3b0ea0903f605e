// The shell's recent documents, which the program's Jump List shows.
#pragma once

#include <string>

// Adds path when it names an existing file; the file dialogs add the files
// picked in them themselves.
void AddToRecentDocuments(const std::string& path);
