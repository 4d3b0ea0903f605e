// tessary-cli: converts text files into HTML pages from a terminal or a script.
#include <iostream>
#include <string>
#include <vector>

#include "command_environment.h"
#include "command_line.h"
#include "convert_file.h"
#include "host_system.h"
#include "interrupt_cleanup.h"
#include "printable_text.h"
#include "same_file.h"
#include "terminal_feedback.h"
#include "tessary_version.h"

namespace {

struct WrittenPage {
  std::string source;
  std::string destination;
};

// The source converted earlier in this run whose page is destination, or null.
const WrittenPage* EarlierPageAt(const std::vector<WrittenPage>& written, const std::string& destination) {
  for (const WrittenPage& page : written)
    if (page.destination == destination || IsSameFile(page.destination, destination)) return &page;
  return nullptr;
}

// Whether --output-dir names a folder; reports it when not.
bool OutputFolderExists(const std::string& folder) {
  std::string reason;
  if (host_system::IsFolder(folder, reason)) return true;
  ReportPathError(std::cerr, folder, "--output-dir: " + reason);
  return false;
}

int ConvertSources(const CommandLine& line) {
  if (line.outputDir && !OutputFolderExists(*line.outputDir)) return 1;
  const StatusDisplay display = StatusDisplayFor(line.verbosity, host_system::StandardErrorIsTerminal());
  const ConversionEnvironment environment = EnvironmentFor(line);
  std::vector<WrittenPage> written;
  bool allConverted = true;
  for (const std::string& source : line.sources) {
    // Ctrl+C on Windows stops the conversion; no other source is begun.
    if (InterruptRequested()) break;
    const ConversionRequest request =
        RequestFor(line, source, host_system::PathRules(), host_system::NamesHeldDescriptor(source));
    if (display == StatusDisplay::Lines && line.sources.size() > 1)
      std::cerr << Printable(source) + " -> " + Printable(request.destinationPath) + "\n" << std::flush;
    // As cat refuses: the page would grow its own source as it is read.
    if (request.destinationPath == kStandardStream && host_system::IsStandardOutput(source)) {
      ReportPathError(std::cerr, source, "the source is standard output too; not converted");
      allConverted = false;
      continue;
    }
    if (const WrittenPage* earlier = EarlierPageAt(written, request.destinationPath)) {
      ReportPathError(std::cerr, source,
                      "its page " + Printable(request.destinationPath) + " is the page of " +
                          Printable(earlier->source) + " too; not converted");
      allConverted = false;
      continue;
    }
    TerminalFeedback feedback(line, request, display, std::cerr);
    // A state per source: its page is freed before the next source is read.
    ConversionState state;
    const bool converted = ConvertFile(feedback, state, environment) == ConversionOutcome::Converted;
    if (converted) written.push_back({source, request.destinationPath});
    allConverted = converted && !feedback.ViewerFailed() && allConverted;
  }
  return allConverted ? 0 : 1;
}

// A help text lost to a full or closed output is a failure too.
int Print(const std::string& text) {
  std::cout << text << std::flush;
  if (std::cout) return 0;
  std::cerr << kProgramName << ": standard output could not be written\n";
  return 1;
}

int BadUsage(const std::string& error) {
  std::cerr << kProgramName << ": " << Printable(error) << "\n" << kUsageHint;
  return 2;
}

// Each SOURCE pattern replaced by the files it matches; false when one
// matches none.
bool ExpandSources(CommandLine& line) {
  std::vector<std::string> sources;
  bool allMatched = true;
  for (const std::string& source : line.sources) {
    const std::vector<std::string> files = host_system::ExpandWildcards(source);
    if (files.empty()) ReportPathError(std::cerr, source, "no file matches");
    allMatched = allMatched && !files.empty();
    sources.insert(sources.end(), files.begin(), files.end());
  }
  line.sources = std::move(sources);
  return allMatched;
}

int Run(int argc, char** argv) {
  std::vector<std::string> arguments;
  std::string error;
  if (!host_system::ProgramArguments(argc, argv, arguments, error)) return BadUsage(error);
  CommandLine line = ParseCommandLine(arguments);
  switch (line.action) {
    case CommandAction::ShowHelp:
      return Print(kUsageText);
    case CommandAction::ShowVersion:
      return Print(std::string(kProgramName) + " " TESSARY_VERSION "\n");
    case CommandAction::BadUsage:
      return BadUsage(line.usageError);
    case CommandAction::Convert:
      break;
  }
  const bool allMatched = ExpandSources(line);
  // Each pattern that matched nothing was reported: no usage error follows.
  if (line.sources.empty()) return 1;
  if (const std::string problem = SourcesProblem(line); !problem.empty()) return BadUsage(problem);
  const int status = ConvertSources(line);
  if (InterruptRequested()) EndInterrupted();
  return allMatched ? status : 1;
}

}  // namespace

int main(int argc, char** argv) {
  InstallInterruptCleanup();
  // A conversion catches its own; these come from reading the command line.
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << kProgramName << ": " << Printable(error.what()) << "\n";
  }
  return 1;
}
