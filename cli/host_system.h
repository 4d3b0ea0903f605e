// What the converter needs from the system it runs on.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "default_destination.h"

namespace host_system {

PathStyle PathRules();
bool StandardErrorIsTerminal();
// Starts the system's viewer on the page, without a shell; false, with the
// system's reason, when it could not be started.
bool OpenWithViewer(const std::string& path, std::string& reason);

// Makes the stream carry bytes unchanged (Windows translates line ends).
void UseBinaryMode(std::FILE* stream);
// Whether standard output is the file the source names ("-": standard
// input), so that its page would be appended to the source itself.
bool IsStandardOutput(const std::string& source);

// Whether source names a descriptor the program holds (/dev/stdin,
// /dev/fd/N), which has no name to give a page: its page goes where
// standard input's does.
bool NamesHeldDescriptor(const std::string& source);

// Whether path names a folder; when not, the system's reason or "not a folder".
bool IsFolder(const std::string& path, std::string& reason);

// The arguments after the program name, as the ANSI calls take them; false,
// with what was wrong, when one cannot be held exactly in the code page.
bool ProgramArguments(int argc, char** argv, std::vector<std::string>& arguments, std::string& error);
// The files a SOURCE names: a pattern with '*' or '?' where the shell leaves
// it to the program (none when nothing matches), anything else as it is,
// and a Windows "\\?\" path, which is never a pattern.
std::vector<std::string> ExpandWildcards(const std::string& source);

}  // namespace host_system
