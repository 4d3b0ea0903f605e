#include "cli/command_line.h"

#include <string_view>

namespace {

struct OptionSpec {
  char shortName;  // 0 for a long name only
  std::string_view longName;
  bool takesValue;
  void (*apply)(CommandLine& line, const std::string& value);
};

constexpr OptionSpec kOptions[] = {
    {'o', "output", true, [](CommandLine& l, const std::string& v) { l.output = v; }},
    {'t', "title", true, [](CommandLine& l, const std::string& v) { l.title = v; }},
    {0, "pre", false, [](CommandLine& l, const std::string&) { l.options.usePreTag = true; }},
    {0, "no-br", false, [](CommandLine& l, const std::string&) { l.options.insertBrTags = false; }},
    {0, "spaces", false, [](CommandLine& l, const std::string&) { l.options.replaceSpaces = true; }},
    {0, "no-angle-brackets", false, [](CommandLine& l, const std::string&) { l.options.replaceAngleBrackets = false; }},
    {0, "no-quotes", false, [](CommandLine& l, const std::string&) { l.options.replaceQuotes = false; }},
    {0, "no-ampersands", false, [](CommandLine& l, const std::string&) { l.options.replaceAmpersands = false; }},
    {0, "open", false, [](CommandLine& l, const std::string&) { l.openPages = true; }},
    {0, "replace-source", false, [](CommandLine& l, const std::string&) { l.replaceSource = true; }},
    {'q', "quiet", false, [](CommandLine& l, const std::string&) { l.quiet = true; }},
    {'h', "help", false, [](CommandLine& l, const std::string&) { l.action = CommandAction::ShowHelp; }},
    {0, "version", false, [](CommandLine& l, const std::string&) { l.action = CommandAction::ShowVersion; }},
};

const OptionSpec* FindLong(std::string_view name) {
  for (const OptionSpec& option : kOptions)
    if (option.longName == name) return &option;
  return nullptr;
}

const OptionSpec* FindShort(char name) {
  for (const OptionSpec& option : kOptions)
    if (option.shortName != 0 && option.shortName == name) return &option;
  return nullptr;
}

// Reads the long option at arguments[k], and its value, which may be the next
// argument; gives what was wrong, or "" when nothing was.
std::string ReadLongOption(const std::vector<std::string>& arguments, std::size_t& k, CommandLine& line) {
  const std::string& argument = arguments[k];
  const std::size_t equals = argument.find('=');
  const bool attached = equals != std::string::npos;
  const std::string name = argument.substr(2, attached ? equals - 2 : std::string::npos);
  const OptionSpec* option = FindLong(name);
  if (!option) return "unknown option '--" + name + "'";
  if (!option->takesValue) {
    if (attached) return "option '--" + name + "' takes no value";
    option->apply(line, std::string());
  } else if (attached) {
    option->apply(line, argument.substr(equals + 1));
  } else if (k + 1 < arguments.size()) {
    option->apply(line, arguments[++k]);
  } else {
    return "option '--" + name + "' needs a value";
  }
  return "";
}

// Short options may be grouped ("-qt TITLE"), a value attached ("-tTITLE").
std::string ReadShortOptions(const std::vector<std::string>& arguments, std::size_t& k, CommandLine& line) {
  const std::string& argument = arguments[k];
  for (std::size_t i = 1; i < argument.size() && line.action == CommandAction::Convert; ++i) {
    const OptionSpec* option = FindShort(argument[i]);
    if (!option) return std::string("unknown option '-") + argument[i] + "'";
    if (!option->takesValue) {
      option->apply(line, std::string());
    } else if (i + 1 < argument.size()) {
      option->apply(line, argument.substr(i + 1));
      break;
    } else if (k + 1 < arguments.size()) {
      option->apply(line, arguments[++k]);
      break;
    } else {
      return std::string("option '-") + argument[i] + "' needs a value";
    }
  }
  return "";
}

// Reads the arguments into line; gives what was wrong, or "" when nothing was.
std::string ReadArguments(const std::vector<std::string>& arguments, CommandLine& line) {
  bool optionsEnded = false;
  for (std::size_t k = 0; k < arguments.size() && line.action == CommandAction::Convert; ++k) {
    const std::string& argument = arguments[k];
    std::string error;
    // A lone "-" is a file name like any other.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      line.sources.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else {
      error = argument[1] == '-' ? ReadLongOption(arguments, k, line) : ReadShortOptions(arguments, k, line);
    }
    if (!error.empty()) return error;
  }
  if (line.action != CommandAction::Convert) return "";
  if (line.sources.empty()) return "no SOURCE given";
  if (line.output && line.sources.size() > 1) return "-o/--output takes one SOURCE only";
  return "";
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  std::string error = ReadArguments(arguments, line);
  if (!error.empty()) {
    line.action = CommandAction::BadUsage;
    line.usageError = std::move(error);
  }
  return line;
}

ConversionRequest RequestFor(const CommandLine& line, const std::string& source, PathStyle style) {
  return ConversionRequest{
      .sourcePath = source,
      .destinationPath = line.output ? *line.output : DefaultDestination(source, style),
      .options = line.options,
      .title = line.title,
  };
}
