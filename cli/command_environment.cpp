#include "cli/command_environment.h"

#include "cli/standard_streams.h"

ConversionEnvironment EnvironmentFor(const CommandLine& line) {
  ConversionEnvironment environment;
  environment.openSource = [](const std::string& path, std::string& reason) {
    return path == kStandardStream ? OpenStandardInput(reason) : OpenSourceFile(path, reason);
  };
  environment.openPage = [](const std::string& destination, std::string& reason) {
    return destination == kStandardStream ? OpenStandardOutput(reason) : OpenPageFile(destination, reason);
  };
  // A stream is no file that a page could replace, whatever a file named "-" is.
  environment.sameFile = [](const std::string& first, const std::string& second) {
    return first != kStandardStream && second != kStandardStream && IsSameFile(first, second);
  };
  environment.legacyCharset = line.charset;
  return environment;
}
