// Runs a program to its end and collects what it printed.
#pragma once

#include <string>
#include <vector>

struct ProgramResult {
  int exitCode = -1;  // -1 when the program could not be run or did not exit
  std::string out;
  std::string err;
};

// Runs program with the arguments, exactly as given, in the folder.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder);
