// tessary-cli: converts text files into HTML pages from a terminal or a script.
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/host_system.h"
#include "cli/terminal_feedback.h"
#include "convert/convert_file.h"

namespace {

int ConvertSources(const CommandLine& line) {
  const bool progressBar = host_system::StandardErrorIsTerminal();
  bool allConverted = true;
  for (const std::string& source : line.sources) {
    TerminalFeedback feedback(line, RequestFor(line, source, host_system::PathRules()), progressBar, std::cerr);
    // A state per source: its page is freed before the next source is read.
    ConversionState state;
    allConverted = ConvertFile(feedback, state) == ConversionOutcome::Converted && allConverted;
  }
  return allConverted ? 0 : 1;
}

// A help text lost to a full or closed output is a failure too.
int Print(const std::string& text) {
  std::cout << text << std::flush;
  return std::cout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case CommandAction::ShowHelp:
      return Print(kUsageText);
    case CommandAction::ShowVersion:
      return Print(std::string(kProgramName) + " " TESSARY_VERSION "\n");
    case CommandAction::BadUsage:
      std::cerr << kProgramName << ": " << line.usageError << "\n" << kUsageHint;
      return 2;
    case CommandAction::Convert:
      break;
  }
  return ConvertSources(line);
}
