// What the converter's command line asks for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/default_destination.h"
#include "convert/conversion_types.h"

inline constexpr char kProgramName[] = "tessary-cli";

inline constexpr char kUsageText[] =
    "Usage: tessary-cli [options] SOURCE...\n"
    "  -o, --output PATH        destination (one SOURCE only; default: next to the source, its base name + \".html\")\n"
    "  -t, --title TEXT         page title (default: none)\n"
    "      --pre                wrap the text in <PRE>            (default off)\n"
    "      --no-br              no <BR> before line ends          (default on)\n"
    "      --spaces             replace spaces by &nbsp;          (default off)\n"
    "      --no-angle-brackets  keep < and >                      (default: replaced)\n"
    "      --no-quotes          keep \"                            (default: replaced)\n"
    "      --no-ampersands      keep &                            (default: replaced)\n"
    "      --open               open each page with the system's viewer when done\n"
    "      --replace-source     let a page replace its own source file\n"
    "  -q, --quiet              print nothing but errors\n"
    "  -h, --help   --version\n"
    "  --                       every later argument is a SOURCE\n"
    "Exit status: 0 when every SOURCE was converted, 1 when any failed, 2 for bad usage.\n";

inline constexpr char kUsageHint[] =
    "Usage: tessary-cli [options] SOURCE...\n"
    "Try 'tessary-cli --help' for more information.\n";

enum class CommandAction { Convert, ShowHelp, ShowVersion, BadUsage };

struct CommandLine {
  CommandAction action = CommandAction::Convert;
  std::string usageError;  // what was wrong, for BadUsage
  std::vector<std::string> sources;
  std::optional<std::string> output;  // none: each page goes beside its source
  std::string title;
  ConversionOptions options = kStartupOptions;
  bool openPages = false;
  bool quiet = false;
  bool replaceSource = false;
};

// Reads the arguments after the program name. Options may follow sources;
// "--" ends them. Help and version are acted on where they appear.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The conversion of one source the command line asks for.
ConversionRequest RequestFor(const CommandLine& line, const std::string& source, PathStyle style);
