// Fuzzes the command-line parser: the input is a list of arguments split at
// zero bytes. The parser must not fail, and must give the same answer
// whatever an earlier parse left behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "command_line.h"

namespace {

std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t k = 0; k < size; ++k) {
    if (data[k] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[k]);
    }
  }
  return arguments;
}

bool Same(const CommandLine& a, const CommandLine& b) {
  return a.action == b.action && a.usageError == b.usageError && a.sources == b.sources && a.output == b.output &&
         a.outputDir == b.outputDir && a.title == b.title && a.charset == b.charset &&
         a.options.replaceSpaces == b.options.replaceSpaces && a.options.replaceQuotes == b.options.replaceQuotes &&
         a.options.replaceAngleBrackets == b.options.replaceAngleBrackets &&
         a.options.replaceAmpersands == b.options.replaceAmpersands && a.options.usePreTag == b.options.usePreTag &&
         a.options.insertBrTags == b.options.insertBrTags && a.openPages == b.openPages &&
         a.verbosity == b.verbosity && a.replaceSource == b.replaceSource;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> arguments = Arguments(data, size);
  const CommandLine first = ParseCommandLine(arguments);
  // Stops inside a cluster of short options, and in the middle of the list.
  ParseCommandLine({"-qhv", "-t"});
  if (!Same(ParseCommandLine(arguments), first)) std::abort();
  return 0;
}
