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
    "      --style STYLE        \"classic\" (default): as the switches above say;\n"
    "                           \"readable\": keeps the text's layout, shows terminal\n"
    "                           colours and overstrikes, links URLs (no switches)\n"
    "      --line-numbers       show each line's number (readable pages only)\n"
    "      --charset NAME       the charset of texts neither ASCII nor UTF-8 (default:\n"
    "                           the one their bytes tell; where unsure, the locale's:\n"
    "                           on Windows the ANSI code page, elsewhere Windows' code\n"
    "                           page for the language of LC_ALL, LC_CTYPE or LANG);\n"
    "                           NAME as listed below\n"
    "      --open               open each page with the system's viewer (default off)\n"
    "      --replace-source     let a page replace its own source file  (default off)\n"
    "  -q, --quiet              print nothing but errors\n"
    "  -v, --verbose            print every status on a line of its own\n"
    "                           (default: a progress line on a terminal, else nothing)\n"
    "  -h, --help               print this help;   --version  print the version\n"
    "  --                       every later argument is a SOURCE\n"
    "Long options may be abbreviated where no other option begins the same way.\n"
    "Charsets for --charset, by these names or any of their labels, in any case\n"
    "(latin1, cp1251, sjis, koi8, ...): UTF-8, IBM866, ISO-8859-2, ISO-8859-3,\n"
    "ISO-8859-4, ISO-8859-5, ISO-8859-6, ISO-8859-7, ISO-8859-8, ISO-8859-8-I,\n"
    "ISO-8859-10, ISO-8859-13, ISO-8859-14, ISO-8859-15, ISO-8859-16, KOI8-R,\n"
    "KOI8-U, macintosh, windows-874, windows-1250, windows-1251, windows-1252,\n"
    "windows-1253, windows-1254, windows-1255, windows-1256, windows-1257,\n"
    "windows-1258, x-mac-cyrillic, GBK, gb18030, Big5, EUC-JP, Shift_JIS, EUC-KR.\n"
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
  std::optional<std::string> charset;  // none: the one detected, else the system's legacy code page
  std::optional<std::string> style;  // as given to --style; none: classic
  std::string classicSwitch;  // the last of the six switches given, as typed in full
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

// The conversion of one source the command line asks for. A source that
// names a descriptor the program holds has its page where "-" has it.
ConversionRequest RequestFor(const CommandLine& line, const std::string& source, PathStyle style,
                             bool namesHeldDescriptor = false);
