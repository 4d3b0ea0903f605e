// What the converter's command line asks for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "conversion_types.h"
#include "default_destination.h"

inline constexpr char kProgramName[] = "tessary-cli";

// A SOURCE or destination of "-": standard input or standard output.
inline constexpr char kStandardStream[] = "-";

inline constexpr char kUsageText[] =
    "Usage: tessary-cli [options] SOURCE...\n"
    "Converts each text file SOURCE into an HTML page; SOURCE \"-\" is standard input.\n"
    "  -o, --output PATH        destination, \"-\" for standard output (one SOURCE only;\n"
    "                           default: beside the source, its base name + \".html\";\n"
    "                           standard output for standard input)\n"
    "      --output-dir DIR     put each page in DIR, named as by default\n"
    "  -t, --title TEXT         page title (default: none)\n"
    "      --pre                wrap the text in <PRE>            (default off)\n"
    "      --no-br              no <BR> before line ends          (default on)\n"
    "      --spaces             replace spaces by &nbsp;          (default off)\n"
    "      --no-angle-brackets  keep < and >                      (default: replaced)\n"
    "      --no-quotes          keep \"                            (default: replaced)\n"
    "      --no-ampersands      keep &                            (default: replaced)\n"
    "      --charset NAME       the charset of texts in the legacy code page\n"
    "                           (default: windows-1252; on Windows the ANSI code page)\n"
    "      --open               open each page with the system's viewer (default off)\n"
    "      --replace-source     let a page replace its own source file  (default off)\n"
    "  -q, --quiet              print nothing but errors\n"
    "  -v, --verbose            print every status on a line of its own\n"
    "                           (default: a progress line on a terminal, else nothing)\n"
    "  -h, --help               print this help;   --version  print the version\n"
    "  --                       every later argument is a SOURCE\n"
    "Long options may be abbreviated where no other option begins the same way.\n"
    "Example: cat notes.txt | tessary-cli -t Notes - > notes.html\n"
    "Exit status: 0 when every SOURCE was converted, 1 when any failed, 2 for bad usage.\n";

inline constexpr char kUsageHint[] =
    "Usage: tessary-cli [options] SOURCE...\n"
    "Try 'tessary-cli --help' for more information.\n";

enum class CommandAction { Convert, ShowHelp, ShowVersion, BadUsage };

// How much the converter prints besides errors; the last of -q and -v counts.
enum class Verbosity {
  Quiet,    // errors only
  Default,  // a progress line on a terminal, nothing otherwise
  Verbose,  // every status on a line of its own
};

struct CommandLine {
  CommandAction action = CommandAction::Convert;
  std::string usageError;  // what was wrong, for BadUsage
  std::vector<std::string> sources;
  std::optional<std::string> output;     // none: each page goes beside its source
  std::optional<std::string> outputDir;  // the folder every page goes into
  std::string title;
  std::string charset;  // empty: the system's legacy code page
  ConversionOptions options = kStartupOptions;
  bool openPages = false;
  Verbosity verbosity = Verbosity::Default;
  bool replaceSource = false;
};

// Reads the arguments after the program name. Options may follow sources;
// "--" ends them. Help and version are acted on where they appear. Depends
// on nothing but its arguments, however often it is called.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// What is wrong with the sources the command line names, or "" when nothing is.
std::string SourcesProblem(const CommandLine& line);

// The conversion of one source the command line asks for.
ConversionRequest RequestFor(const CommandLine& line, const std::string& source, PathStyle style);
