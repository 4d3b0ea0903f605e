/*
 * Builds the environment a conversion runs in, sending the path "-" to the standard streams and
 * other paths to the system's files. Each lambda keeps its own copy of those file calls, so the
 * result outlives this function. An empty legacy charset means that --charset was not given.
 */
#include "command_environment.h"

#include "source_file.h"
#include "standard_streams.h"
#include "system_file_streams.h"

ConversionEnvironment EnvironmentFor(const CommandLine& line) {
  const FileStreams files = SystemFileStreams();
  ConversionEnvironment environment;
  environment.files.openSource = [files](const std::string& path, std::string& reason) {
    return path == kStandardStream ? OpenStandardInput(reason) : files.openSource(path, reason);
  };
  environment.files.openPage = [files](const std::string& destination, std::string& reason) {
    return destination == kStandardStream ? OpenStandardOutput(reason) : files.openPage(destination, reason);
  };
  // A stream is no file that a page could replace, whatever a file named "-" is.
  environment.files.sameFile = [files](const std::string& first, const std::string& second) {
    return first != kStandardStream && second != kStandardStream && files.sameFile(first, second);
  };
  environment.legacyCharset = line.charset.value_or("");
  return environment;
}
