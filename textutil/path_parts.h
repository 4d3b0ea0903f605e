// Splitting Windows paths, whose only separator is the backslash.
#pragma once

#include <string>

std::string DirectoryOf(const std::string& path);
std::string DirectoryWithSlash(const std::string& path);
std::string FileNameOf(const std::string& path);
std::string BaseNameOf(const std::string& path);
