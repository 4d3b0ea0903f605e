/*
 * Turns the program's arguments into a CommandLine, and each source in it into a
 * ConversionRequest. The table kOptions drives the reading: getopt_long works from a copy in its
 * own format, the code it returns finds the row again, and the row's function stores the value.
 * Checks that need several options together wait until the reading is over. Problems travel as
 * text, "" meaning none, until ParseCommandLine makes a BadUsage result of them.
 */
#include "command_line.h"

#include <getopt.h>

#include <algorithm>
#include <string_view>

#include "page_charset.h"

namespace {

// Options without a short name get codes above every character.
enum LongOnly { kPre = 256, kNoBr, kSpaces, kNoAngleBrackets, kNoQuotes, kNoAmpersands, kOpen, kReplaceSource,
                kVersion, kOutputDir, kCharset, kStyle, kLineNumbers };

struct OptionSpec {
  int code;  // the short name, or a LongOnly code
  const char* longName;
  bool takesValue;
  void (*apply)(CommandLine& line, const std::string& value);
};

// The switches of a classic page, which a readable one refuses.
void Switch(CommandLine& line, const char* name, bool& option, bool value) {
  // A later switch overwrites the name, so after "--pre --no-br" an error about readable pages
  // names --no-br.
  option = value;
  line.classicSwitch = name;
}

// A short option needs its letter in kShortOptions as well, followed by ':' if it takes a value.
// The lambdas capture nothing, which lets them convert to plain function pointers.
constexpr OptionSpec kOptions[] = {
    {'o', "output", true, [](CommandLine& l, const std::string& v) { l.output = v; }},
    {kOutputDir, "output-dir", true, [](CommandLine& l, const std::string& v) { l.outputDir = v; }},
    {'t', "title", true, [](CommandLine& l, const std::string& v) { l.title = v; }},
    {kPre, "pre", false, [](CommandLine& l, const std::string&) { Switch(l, "--pre", l.options.usePreTag, true); }},
    {kNoBr, "no-br", false, [](CommandLine& l, const std::string&) { Switch(l, "--no-br", l.options.insertBrTags, false); }},
    {kSpaces, "spaces", false, [](CommandLine& l, const std::string&) { Switch(l, "--spaces", l.options.replaceSpaces, true); }},
    {kNoAngleBrackets, "no-angle-brackets", false,
     [](CommandLine& l, const std::string&) { Switch(l, "--no-angle-brackets", l.options.replaceAngleBrackets, false); }},
    {kNoQuotes, "no-quotes", false, [](CommandLine& l, const std::string&) { Switch(l, "--no-quotes", l.options.replaceQuotes, false); }},
    {kNoAmpersands, "no-ampersands", false,
     [](CommandLine& l, const std::string&) { Switch(l, "--no-ampersands", l.options.replaceAmpersands, false); }},
    {kStyle, "style", true, [](CommandLine& l, const std::string& v) { l.style = v; }},
    {kLineNumbers, "line-numbers", false, [](CommandLine& l, const std::string&) { l.options.lineNumbers = true; }},
    {kCharset, "charset", true, [](CommandLine& l, const std::string& v) { l.charset = v; }},
    {kOpen, "open", false, [](CommandLine& l, const std::string&) { l.openPages = true; }},
    {kReplaceSource, "replace-source", false, [](CommandLine& l, const std::string&) { l.replaceSource = true; }},
    {'q', "quiet", false, [](CommandLine& l, const std::string&) { l.verbosity = Verbosity::Quiet; }},
    {'v', "verbose", false, [](CommandLine& l, const std::string&) { l.verbosity = Verbosity::Verbose; }},
    {'h', "help", false, [](CommandLine& l, const std::string&) { l.action = CommandAction::ShowHelp; }},
    {kVersion, "version", false, [](CommandLine& l, const std::string&) { l.action = CommandAction::ShowVersion; }},
};
constexpr std::size_t kOptionCount = std::size(kOptions);

// "-" first: sources come back in place, as code 1, whatever POSIXLY_CORRECT
// says; ":" next: a missing value is told apart and nothing is printed.
constexpr char kShortOptions[] = "-:o:t:qvh";

struct LongOptionTable {
  // The extra entry stays all zero: getopt_long finds the end of the table by it.
  option entries[kOptionCount + 1] = {};
  LongOptionTable() {
    // With a null flag pointer, getopt_long returns the row's code instead of storing it
    // somewhere.
    for (std::size_t k = 0; k < kOptionCount; ++k)
      entries[k] = {kOptions[k].longName, kOptions[k].takesValue ? required_argument : no_argument, nullptr,
                    kOptions[k].code};
  }
};

const OptionSpec* Find(int code) {
  const auto found = std::ranges::find(kOptions, code, &OptionSpec::code);
  return found == std::end(kOptions) ? nullptr : found;
}

// The long names that begin with what was typed, for an unknown or ambiguous one.
std::string ExplainLongOption(std::string_view typed) {
  // For "--title=x" the '=' is at 7, so 5 characters after the dashes remain: "title". Without '='
  // the count is huge and substr stops at the end of the text.
  const std::string_view name = typed.substr(2, typed.find('=') - 2);
  std::string candidates;
  for (const OptionSpec& option : kOptions)
    if (std::string_view(option.longName).starts_with(name))
      candidates += std::string(candidates.empty() ? "" : ", ") + "--" + option.longName;
  // A comma appears only between two candidates. "--o" fits --output, --output-dir and --open and
  // is ambiguous; a name that fits none is unknown.
  if (candidates.find(',') == std::string::npos) return "unknown option '--" + std::string(name) + "'";
  return "option '--" + std::string(name) + "' is ambiguous (" + candidates + ")";
}

// What getopt refused. typed is the argument it was reading when it did.
std::string Explain(int optopt, std::string_view typed) {
  // getopt_long leaves optopt at 0 when it cannot settle on one long name; otherwise optopt holds
  // the code of the option whose value is wrong, or the unknown letter.
  if (optopt == 0) return ExplainLongOption(typed);
  const OptionSpec* option = Find(optopt);
  const std::string shortName{'-', static_cast<char>(optopt)};
  if (!option) return "unknown option '" + shortName + "'";
  // "-o" and "--output" share the code 'o', so the typed text decides which form the message
  // shows.
  const std::string name = typed.starts_with("--") ? std::string("--") + option->longName : shortName;
  return "option '" + name + (option->takesValue ? "' needs a value" : "' takes no value");
}

// Sets the page style --style names; gives what is wrong with it and the
// options beside it, or "" when nothing is.
std::string StyleProblem(CommandLine& line) {
  // Without --style both tests fail, and the style from the startup options stays.
  if (line.style == "readable") {
    line.options.style = PageStyle::Readable;
  } else if (line.style && *line.style != "classic") {
    return "unknown page style '" + *line.style + "'; known: classic, readable";
  }
  // Judged after all options are read, so "--pre --style=readable" is refused in either order.
  const bool readable = line.options.style == PageStyle::Readable;
  if (readable && !line.classicSwitch.empty()) {
    return "option '" + line.classicSwitch +
           "' is for classic pages: a readable page keeps spaces and line ends and escapes markup itself";
  }
  if (!readable && line.options.lineNumbers) return "option '--line-numbers' needs --style=readable";
  return "";
}

// Reads the arguments into line; gives what was wrong, or "" when nothing was.
std::string ReadArguments(const std::vector<std::string>& arguments, CommandLine& line) {
  static const LongOptionTable longOptions;
  std::vector<std::string> texts{kProgramName};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of texts, so texts must not grow or change from here on. Its
  // first entry fills the program name's place, which getopt_long skips.
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(texts.size());

  // 0 makes both glibc and mingw-w64 forget what an earlier parse left behind.
  optind = 0;
  opterr = 0;
  int code;
  // Help or version ends the loop at once: "--help --bogus" shows the help, while "--bogus --help"
  // is a usage error.
  while (line.action == CommandAction::Convert &&
         (code = getopt_long(argc, argv.data(), kShortOptions, longOptions.entries, nullptr)) != -1) {
    if (code == 1) {
      line.sources.push_back(optarg);
    } else if (code == '?' || code == ':') {
      // optind is normally one past the refused argument. In a group such as "-xq" it has not
      // moved on yet, so 1 - 1 = 0 would name the program; the clamp gives 1.
      return Explain(optopt, texts[std::clamp(optind - 1, 1, argc - 1)]);
    } else {
      // Find cannot give null here, since each letter in kShortOptions and each long name has a
      // row in kOptions.
      Find(code)->apply(line, optarg ? optarg : "");
    }
  }
  if (line.action != CommandAction::Convert) return "";
  if (line.charset && !CharsetKnown(*line.charset)) {
    return "unknown charset '" + *line.charset + "'; known: " + KnownCharsetNames() + ", by any of their labels";
  }
  if (auto problem = StyleProblem(line); !problem.empty()) return problem;
  // What follows "--" is left unread by the loop and is added after the sources already found,
  // even when it begins with a dash.
  for (int k = optind; k < argc; ++k) line.sources.push_back(texts[k]);

  return SourcesProblem(line);
}

}  // namespace

// Also called by main once patterns are expanded: "-o page.html *.txt" is one source as typed but
// may become several files.
std::string SourcesProblem(const CommandLine& line) {
  if (line.sources.empty()) return "no SOURCE given";
  if (std::ranges::count(line.sources, kStandardStream) > 1) return "standard input ('-') may be read once only";
  if (line.output && line.sources.size() > 1) return "-o/--output takes one SOURCE only";
  if (line.output && line.outputDir) return "give -o/--output or --output-dir, not both";
  if (line.outputDir && std::ranges::count(line.sources, kStandardStream) > 0)
    return "standard input has no name to give its page in --output-dir; give -o";
  return "";
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  std::string error = ReadArguments(arguments, line);
  if (!error.empty()) {
    // Starting afresh drops the options and sources stored before the error.
    line = CommandLine{};
    line.action = CommandAction::BadUsage;
    line.usageError = std::move(error);
  }
  return line;
}

// The order of the cases decides: -o wins over everything, and a held descriptor goes to standard
// output only when no output folder is given.
ConversionRequest RequestFor(const CommandLine& line, const std::string& source, PathStyle style,
                             bool namesHeldDescriptor) {
  std::string destination;
  if (line.output) {
    destination = *line.output;
  } else if (source == kStandardStream || (namesHeldDescriptor && !line.outputDir)) {
    destination = kStandardStream;
  } else if (line.outputDir) {
    // The folder part is dropped first, so the page of "docs/notes.txt" is named "notes.html"
    // inside the output folder. Sources of the same name in different folders thus get the same
    // destination, which main checks for.
    destination = OutputFolderPath(*line.outputDir, DefaultDestination(FileNameOf(source, style), style), style);
  } else {
    destination = DefaultDestination(source, style);
  }
  return ConversionRequest{
      .sourcePath = source,
      .destinationPath = destination,
      .options = line.options,
      .title = line.title,
  };
}
