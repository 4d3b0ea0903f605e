/*
 * Checks how argument lists become a CommandLine, and how that becomes a conversion request for
 * one source. Described turns a parse result into one canonical string, so a table row needs just
 * the arguments and the expected text, and an option set by mistake shows up as extra words. The
 * other tests hold the usage text against the known charsets, parse repeatedly to catch state
 * carried from one call to the next, and work out destination paths by POSIX and Windows rules.
 * Paths are handled as plain strings; the tests create no files.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "page_charset.h"

namespace {

// The parse result in the command line's own terms: the action, then each
// source in brackets, then what differs from the defaults.
std::string Described(const CommandLine& line) {
  // Actions other than Convert return here, so options read before them stay out of the text:
  // "-qh" is described as "help", without the -q.
  switch (line.action) {
    case CommandAction::ShowHelp:
      return "help";
    case CommandAction::ShowVersion:
      return "version";
    case CommandAction::BadUsage:
      // The message is compared whole, so a change of wording in the parser has to be made in the
      // table too.
      return "usage: " + line.usageError;
    case CommandAction::Convert:
      break;
  }
  // Sources come first and options follow in the fixed order below, not in the order given.
  // "notes.txt -o out.html" and "-o out.html notes.txt" thus give the same text, and a new option
  // needs its place here and in the expected strings.
  std::string text = "convert";
  for (const std::string& source : line.sources) text += " [" + source + "]";
  // An optional tells an empty value from none: -o with "" prints " -o[]", while no -o prints
  // nothing. The directory and the charset below work the same way.
  if (line.output) text += " -o[" + *line.output + "]";
  if (line.outputDir) text += " --output-dir[" + *line.outputDir + "]";
  if (line.charset) text += " --charset[" + *line.charset + "]";
  // The title is a plain string, so an empty title and no title look alike here.
  if (!line.title.empty()) text += " -t[" + line.title + "]";
  const ConversionOptions& o = line.options;
  if (o.usePreTag) text += " --pre";
  // Options that are on by default are printed when they are off, under their --no- names. That
  // way a line with defaults alone stays "convert [notes.txt]".
  if (!o.insertBrTags) text += " --no-br";
  if (o.replaceSpaces) text += " --spaces";
  if (!o.replaceAngleBrackets) text += " --no-angle-brackets";
  if (!o.replaceQuotes) text += " --no-quotes";
  if (!o.replaceAmpersands) text += " --no-ampersands";
  // Classic is the default and prints nothing, so "--style=readable --style=classic" comes out as
  // "convert [a.txt]": the last style wins.
  if (o.style == PageStyle::Readable) text += " --style=readable";
  if (o.lineNumbers) text += " --line-numbers";
  if (line.openPages) text += " --open";
  if (line.replaceSource) text += " --replace-source";
  // Verbosity is a single value, so at most one of the two is printed and the later option wins:
  // "-qv" gives -v, "--verbose -q" gives -q.
  if (line.verbosity == Verbosity::Quiet) text += " -q";
  if (line.verbosity == Verbosity::Verbose) text += " -v";
  return text;
}

}  // namespace

TEST(CommandLine, ReadsOptionsAndSources) {
  // Arguments are judged from left to right, and help or version ends the reading: "--help
  // --bogus" is help, but "--bogus --help" is a usage error. A whole name beats the longer names
  // it begins, so "--output" is accepted while "--out" is ambiguous. Messages about an abbreviated
  // option give its full name: "--pr=yes" is refused as '--pre'. In a short group the first option
  // with a value takes the rest, so "-qtT" is -q and the title T.
  const struct {
    // Without the program's name: the first element is already an argument, and an empty list
    // means that no SOURCE was given.
    std::vector<std::string> arguments;
    std::string expected;
  } cases[] = {
      {{"notes.txt"}, "convert [notes.txt]"},
      {{"a.txt", "b.txt", "c.txt"}, "convert [a.txt] [b.txt] [c.txt]"},
      {{"-o", "out.html", "notes.txt"}, "convert [notes.txt] -o[out.html]"},
      {{"--output", "out.html", "notes.txt"}, "convert [notes.txt] -o[out.html]"},
      {{"--output=out.html", "notes.txt"}, "convert [notes.txt] -o[out.html]"},
      {{"-oout.html", "notes.txt"}, "convert [notes.txt] -o[out.html]"},
      {{"notes.txt", "-o", "out.html"}, "convert [notes.txt] -o[out.html]"},
      {{"-o", "first.html", "-o", "second.html", "notes.txt"}, "convert [notes.txt] -o[second.html]"},
      {{"-o", "", "notes.txt"}, "convert [notes.txt] -o[]"},
      {{"--output=", "notes.txt"}, "convert [notes.txt] -o[]"},
      {{"-t", "My page", "notes.txt"}, "convert [notes.txt] -t[My page]"},
      {{"--title", "a=b", "notes.txt"}, "convert [notes.txt] -t[a=b]"},
      {{"--title=a=b", "notes.txt"}, "convert [notes.txt] -t[a=b]"},
      {{"-t", "-q", "notes.txt"}, "convert [notes.txt] -t[-q]"},
      {{"--pre", "notes.txt"}, "convert [notes.txt] --pre"},
      {{"--no-br", "notes.txt"}, "convert [notes.txt] --no-br"},
      {{"--spaces", "notes.txt"}, "convert [notes.txt] --spaces"},
      {{"--no-angle-brackets", "notes.txt"}, "convert [notes.txt] --no-angle-brackets"},
      {{"--no-quotes", "notes.txt"}, "convert [notes.txt] --no-quotes"},
      {{"--no-ampersands", "notes.txt"}, "convert [notes.txt] --no-ampersands"},
      {{"--open", "notes.txt"}, "convert [notes.txt] --open"},
      {{"--replace-source", "notes.txt"}, "convert [notes.txt] --replace-source"},
      {{"-q", "notes.txt"}, "convert [notes.txt] -q"},
      {{"--quiet", "notes.txt"}, "convert [notes.txt] -q"},
      {{"-qt", "T", "notes.txt"}, "convert [notes.txt] -t[T] -q"},
      {{"-qtT", "notes.txt"}, "convert [notes.txt] -t[T] -q"},
      {{"-tTitle", "notes.txt"}, "convert [notes.txt] -t[Title]"},
      {{"-v", "notes.txt"}, "convert [notes.txt] -v"},
      {{"--verbose", "-q", "notes.txt"}, "convert [notes.txt] -q"},
      {{"-qv", "notes.txt"}, "convert [notes.txt] -v"},
      {{"--output-dir", "pages", "a.txt", "b.txt"}, "convert [a.txt] [b.txt] --output-dir[pages]"},
      {{"--output-dir=pages", "a.txt"}, "convert [a.txt] --output-dir[pages]"},
      {{"--charset", "windows-1251", "a.txt"}, "convert [a.txt] --charset[windows-1251]"},
      {{"--charset=UTF-8", "a.txt"}, "convert [a.txt] --charset[UTF-8]"},
      {{"--charset", "latin1", "a.txt"}, "convert [a.txt] --charset[latin1]"},
      {{"--charset=SJIS", "a.txt"}, "convert [a.txt] --charset[SJIS]"},
      {{"--charset", "klingon", "a.txt"},
       "usage: unknown charset 'klingon'; known: " + KnownCharsetNames() + ", by any of their labels"},
      {{"--charset", "utf-16", "a.txt"},
       "usage: unknown charset 'utf-16'; known: " + KnownCharsetNames() + ", by any of their labels"},
      {{"--charset=", "a.txt"}, "usage: unknown charset ''; known: " + KnownCharsetNames() + ", by any of their labels"},
      // Unambiguous abbreviations, and whole names that begin others.
      {{"--tit=T", "--pr", "--verb", "--no-b", "--no-am", "notes.txt"},
       "convert [notes.txt] -t[T] --pre --no-br --no-ampersands -v"},
      {{"--tit", "T", "notes.txt"}, "convert [notes.txt] -t[T]"},
      {{"--output", "out.html", "notes.txt"}, "convert [notes.txt] -o[out.html]"},
      {{"--output-d", "pages", "notes.txt"}, "convert [notes.txt] --output-dir[pages]"},
      {{"--he"}, "help"},
      {{"--vers"}, "version"},
      {{"--style=readable", "a.txt"}, "convert [a.txt] --style=readable"},
      {{"--style", "classic", "--pre", "a.txt"}, "convert [a.txt] --pre"},
      {{"--style=readable", "--style=classic", "a.txt"}, "convert [a.txt]"},
      {{"--sty=readable", "--line", "a.txt"}, "convert [a.txt] --style=readable --line-numbers"},
      {{"--line-numbers", "a.txt", "--style", "readable"}, "convert [a.txt] --style=readable --line-numbers"},
      {{"--style=Readable", "a.txt"}, "usage: unknown page style 'Readable'; known: classic, readable"},
      {{"--style=", "a.txt"}, "usage: unknown page style ''; known: classic, readable"},
      {{"--line-numbers", "a.txt"}, "usage: option '--line-numbers' needs --style=readable"},
      {{"--style=readable", "--no-amp", "--pr", "a.txt"},
       "usage: option '--pre' is for classic pages: a readable page keeps spaces and line ends and escapes "
       "markup itself"},
      {{"--spaces", "--style=readable", "a.txt"},
       "usage: option '--spaces' is for classic pages: a readable page keeps spaces and line ends and escapes "
       "markup itself"},
      {{"--s", "a.txt"}, "usage: option '--s' is ambiguous (--spaces, --style)"},
      {{"--", "-o", "--pre", "--"}, "convert [-o] [--pre] [--]"},
      {{"a.txt", "--", "-q"}, "convert [a.txt] [-q]"},
      {{"-", "notes.txt"}, "convert [-] [notes.txt]"},
      {{"-o", "-", "-"}, "convert [-] -o[-]"},
      {{""}, "convert []"},
      {{"-h"}, "help"},
      {{"--help"}, "help"},
      {{"notes.txt", "--help"}, "help"},
      {{"-qh"}, "help"},
      {{"--help", "--bogus"}, "help"},
      {{"--version", "-o"}, "version"},
      {{"--", "--help"}, "convert [--help]"},
      {{}, "usage: no SOURCE given"},
      {{"-q", "--pre"}, "usage: no SOURCE given"},
      {{"--bogus", "--help"}, "usage: unknown option '--bogus'"},
      {{"--bogus=1", "a.txt"}, "usage: unknown option '--bogus'"},
      {{"-x", "notes.txt"}, "usage: unknown option '-x'"},
      {{"-qx", "notes.txt"}, "usage: unknown option '-x'"},
      {{"--pre", "-xq", "notes.txt"}, "usage: unknown option '-x'"},
      {{"--out=x.html", "notes.txt"}, "usage: option '--out' is ambiguous (--output, --output-dir)"},
      {{"--o", "x.html", "notes.txt"}, "usage: option '--o' is ambiguous (--output, --output-dir, --open)"},
      {{"--no", "notes.txt"},
       "usage: option '--no' is ambiguous (--no-br, --no-angle-brackets, --no-quotes, --no-ampersands)"},
      {{"--ver", "notes.txt"}, "usage: option '--ver' is ambiguous (--verbose, --version)"},
      {{"--pre=yes", "notes.txt"}, "usage: option '--pre' takes no value"},
      {{"--pr=yes", "notes.txt"}, "usage: option '--pre' takes no value"},
      {{"notes.txt", "-o"}, "usage: option '-o' needs a value"},
      {{"notes.txt", "--title"}, "usage: option '--title' needs a value"},
      {{"notes.txt", "--tit"}, "usage: option '--title' needs a value"},
      {{"notes.txt", "--charset"}, "usage: option '--charset' needs a value"},
      {{"-qt"}, "usage: option '-t' needs a value"},
      {{"-o", "x.html", "a.txt", "b.txt"}, "usage: -o/--output takes one SOURCE only"},
      {{"-", "a.txt", "-"}, "usage: standard input ('-') may be read once only"},
      {{"-o", "x.html", "--output-dir", "d", "a.txt"}, "usage: give -o/--output or --output-dir, not both"},
      {{"--output-dir", "d", "-"}, "usage: standard input has no name to give its page in --output-dir; give -o"},
  };
  for (const auto& c : cases) {
    std::string shown;
    // The quotes keep an empty argument visible in a failure message, and one with spaces in one
    // piece.
    for (const std::string& argument : c.arguments) shown += " '" + argument + "'";
    EXPECT_EQ(Described(ParseCommandLine(c.arguments)), c.expected) << shown;
  }
}

// --help lists the charsets the refusal of an unknown one names.
TEST(CommandLine, HelpListsTheKnownCharsets) {
  std::string help = kUsageText;
  // The usage text is wrapped into lines, the list of names is not. Turning line ends into spaces
  // makes them comparable as long as continuation lines of the list are not indented, since an
  // indent would leave more than one space.
  std::ranges::replace(help, '\n', ' ');
  // The ": " before and the "." after pin both ends of the list, so a name added to or dropped
  // from either side fails as well.
  EXPECT_NE(help.find(": " + KnownCharsetNames() + "."), std::string::npos);
}

// getopt keeps its place between calls: a parse that stopped inside a group
// of short options must not leak into the next one.
TEST(CommandLine, GivesTheSameAnswerEveryTime) {
  // Parsing ends at h with the q of the same group unread.
  const std::vector<std::string> stopped{"-hq", "a.txt"};
  // Here it ends at the unknown x, again with q unread.
  const std::vector<std::string> failed{"-xq", "a.txt"};
  // Uses a group, a value inside the group and an option after the source, so a wrong starting
  // place in any of them changes the result.
  const std::vector<std::string> arguments{"-qtT", "a.txt", "-v"};
  const std::string expected = Described(ParseCommandLine(arguments));
  // The last round parses the same arguments again, to cover a parse that ran to its end as well.
  for (const auto* first : {&stopped, &failed, &arguments}) {
    // The result is dropped on purpose; what counts is the state this call may leave behind.
    ParseCommandLine(*first);
    EXPECT_EQ(Described(ParseCommandLine(arguments)), expected);
  }
  // Equal answers could still be equally wrong, so the text itself is checked once. The -q is
  // missing because the later -v replaces it.
  EXPECT_EQ(expected, "convert [a.txt] -t[T] -v");
}

TEST(CommandLine, BuildsTheRequestForEachSource) {
  CommandLine line = ParseCommandLine({"-t", "T", "--pre", "notes.txt"});
  // The source is passed on its own, because a command line can name several and each gets its own
  // request.
  ConversionRequest request = RequestFor(line, "notes.txt", PathStyle::Posix);
  EXPECT_EQ(request.sourcePath, "notes.txt");
  EXPECT_EQ(request.destinationPath, "notes.html");
  EXPECT_EQ(request.title, "T");
  EXPECT_TRUE(request.options.usePreTag);
  // --pre leaves the other options at their defaults.
  EXPECT_TRUE(request.options.insertBrTags);

  // An output given as "" is passed on as it is; it does not fall back to a name made from the
  // source.
  line = ParseCommandLine({"-o", "", "my.dir\\notes"});
  EXPECT_EQ(RequestFor(line, "my.dir\\notes", PathStyle::Windows).destinationPath, "");
  // With no output set, the destination is derived from the source name.
  line.output.reset();
  // A backslash separates folders on Windows, so the file is "notes", without an extension, and
  // .html is appended.
  EXPECT_EQ(RequestFor(line, "my.dir\\notes", PathStyle::Windows).destinationPath, "my.dir\\notes.html");
  // On POSIX the backslash is an ordinary character: the whole string is one file name, its
  // extension starts at the only dot, and "my" is what remains before .html.
  EXPECT_EQ(RequestFor(line, "my.dir\\notes", PathStyle::Posix).destinationPath, "my.html");

  const struct {
    std::vector<std::string> arguments;
    // This is the source the request is made for. The "a" in some argument lists merely satisfies
    // the parser, which refuses a line without a SOURCE.
    const char* source;
    PathStyle style;
    // Standard input goes to standard output unless -o names a file. With --output-dir the
    // source's folder or drive is dropped: "docs/a.txt" becomes "pages/a.html". A separator is
    // added unless the directory already ends in one or is a bare drive, so "C:" gives "C:a.html".
    // A leading dot starts no extension, hence ".profile.html".
    const char* destination;
  } cases[] = {
      {{"-"}, "-", PathStyle::Posix, "-"},
      {{"-o", "page.html", "-"}, "-", PathStyle::Posix, "page.html"},
      {{"-o", "-", "a.txt"}, "a.txt", PathStyle::Posix, "-"},
      {{"--output-dir", "pages", "a"}, "docs/a.txt", PathStyle::Posix, "pages/a.html"},
      {{"--output-dir", "pages/", "a"}, "/x.y/.profile", PathStyle::Posix, "pages/.profile.html"},
      {{"--output-dir", "C:\\pages", "a"}, "D:\\docs\\a.txt", PathStyle::Windows, "C:\\pages\\a.html"},
      {{"--output-dir", "C:", "a"}, "D:a.txt", PathStyle::Windows, "C:a.html"},
      {{"--output-dir", "pages/", "a"}, "docs/a.txt", PathStyle::Windows, "pages/a.html"},
  };
  for (const auto& c : cases) {
    // The path style is a parameter, so both sets of rules are tested on whichever system runs
    // this.
    EXPECT_EQ(RequestFor(ParseCommandLine(c.arguments), c.source, c.style).destinationPath, c.destination)
        << c.source;
  }
}
