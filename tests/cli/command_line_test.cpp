#include "cli/command_line.h"

#include <gtest/gtest.h>

namespace {

// The parse result in the command line's own terms: the action, then each
// source in brackets, then what differs from the defaults.
std::string Described(const CommandLine& line) {
  switch (line.action) {
    case CommandAction::ShowHelp:
      return "help";
    case CommandAction::ShowVersion:
      return "version";
    case CommandAction::BadUsage:
      return "usage: " + line.usageError;
    case CommandAction::Convert:
      break;
  }
  std::string text = "convert";
  for (const std::string& source : line.sources) text += " [" + source + "]";
  if (line.output) text += " -o[" + *line.output + "]";
  if (!line.title.empty()) text += " -t[" + line.title + "]";
  const ConversionOptions& o = line.options;
  if (o.usePreTag) text += " --pre";
  if (!o.insertBrTags) text += " --no-br";
  if (o.replaceSpaces) text += " --spaces";
  if (!o.replaceAngleBrackets) text += " --no-angle-brackets";
  if (!o.replaceQuotes) text += " --no-quotes";
  if (!o.replaceAmpersands) text += " --no-ampersands";
  if (line.openPages) text += " --open";
  if (line.replaceSource) text += " --replace-source";
  if (line.quiet) text += " -q";
  return text;
}

}  // namespace

TEST(CommandLine, ReadsOptionsAndSources) {
  const struct {
    std::vector<std::string> arguments;
    const char* expected;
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
      {{"--", "-o", "--pre", "--"}, "convert [-o] [--pre] [--]"},
      {{"-", "notes.txt"}, "convert [-] [notes.txt]"},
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
      {{"-x", "notes.txt"}, "usage: unknown option '-x'"},
      {{"-qx", "notes.txt"}, "usage: unknown option '-x'"},
      {{"--out=x.html", "notes.txt"}, "usage: unknown option '--out'"},
      {{"--pre=yes", "notes.txt"}, "usage: option '--pre' takes no value"},
      {{"notes.txt", "-o"}, "usage: option '-o' needs a value"},
      {{"notes.txt", "--title"}, "usage: option '--title' needs a value"},
      {{"-qt"}, "usage: option '-t' needs a value"},
      {{"-o", "x.html", "a.txt", "b.txt"}, "usage: -o/--output takes one SOURCE only"},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += " '" + argument + "'";
    EXPECT_EQ(Described(ParseCommandLine(c.arguments)), c.expected) << shown;
  }
}

TEST(CommandLine, BuildsTheRequestForEachSource) {
  CommandLine line = ParseCommandLine({"-t", "T", "--pre", "notes.txt"});
  ConversionRequest request = RequestFor(line, "notes.txt", PathStyle::Posix);
  EXPECT_EQ(request.sourcePath, "notes.txt");
  EXPECT_EQ(request.destinationPath, "notes.html");
  EXPECT_EQ(request.title, "T");
  EXPECT_TRUE(request.options.usePreTag);
  EXPECT_TRUE(request.options.insertBrTags);

  line = ParseCommandLine({"-o", "", "my.dir\\notes"});
  EXPECT_EQ(RequestFor(line, "my.dir\\notes", PathStyle::Windows).destinationPath, "");
  line.output.reset();
  EXPECT_EQ(RequestFor(line, "my.dir\\notes", PathStyle::Windows).destinationPath, "my.dir\\notes.html");
  EXPECT_EQ(RequestFor(line, "my.dir\\notes", PathStyle::Posix).destinationPath, "my.html");
}
