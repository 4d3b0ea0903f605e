/*
 * Checks what TerminalFeedback prints and answers, and how unprintable names are shown. Small
 * functions replay the calls a conversion makes, and tables pair each replay with a display mode
 * and the exact text expected. The feedback object writes to a string stream, so carriage returns
 * and clearing spaces are compared byte for byte. The remaining tests cover the choice of display
 * mode and the escaping done by Printable.
 */
#include "terminal_feedback.h"

#include <gtest/gtest.h>

#include <sstream>

#include "messages.h"
#include "printable_text.h"

namespace {

// The source and destination differ, so a message shows by its path which of the two it names.
ConversionRequest Request() {
  return ConversionRequest{.sourcePath = "big.txt", .destinationPath = "out/big.html", .options = {}, .title = ""};
}

// The bar has 30 cells, so filled must not exceed 30 or the unsigned subtraction wraps. The
// expected counts round down: 7% of 30 is 2.1, giving 2 cells, and 40% gives 12.
std::string Bar(unsigned filled, const std::string& status) {
  return "\r[" + std::string(filled, '#') + std::string(30 - filled, ' ') + "] " + status;
}

// Each percentage arrives as a status text and then as a number, yet the bar case expects one
// drawing per pair. The final status has no number after it and must replace the bar with an
// ordinary line.
void Converts(TerminalFeedback& f) {
  f.ShowProgress(0);
  f.ShowStatus("Reading file");
  f.EnableCommands(false);
  f.ShowStatus("7% were proccessed");
  f.ShowProgress(7);
  f.ShowStatus("50% were proccessed");
  f.ShowProgress(50);
  f.ShowStatus("100% were processed in 0.01 sec.");
  f.EnableCommands(true);
}

// The error arrives while a bar is still on screen, so the bar has to be cleared first. The
// closing empty status must add nothing, not even a blank line.
void RunsOutOfMemory(TerminalFeedback& f) {
  f.ShowProgress(0);
  f.ShowStatus("Reading file");
  f.ShowStatus("40% were proccessed");
  f.ShowProgress(40);
  f.ShowError({ErrorKind::OutOfMemory, ""});
  f.ShowStatus("");
}

// The conversion has reached 100% before the write fails; the error must appear even when status
// display is off.
void FailsToWrite(TerminalFeedback& f) {
  f.ShowStatus("100% were processed in 0.01 sec.");
  f.ShowError({ErrorKind::WriteDestination, "No space left on device"});
  f.ShowStatus("");
}

}  // namespace

TEST(TerminalFeedback, PrintsStatusLinesOrOneBarLine) {
  // A bar line with a two-digit percentage is 52 characters long.
  const std::string clear = "\r" + std::string(52, ' ') + "\r";
  // The display mode is handed to the constructor directly, so these cases do not depend on how it
  // is chosen from the arguments or the terminal.
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    StatusDisplay display;
    void (*calls)(TerminalFeedback&);
    std::string expected;
  } cases[] = {
      {"lines", {"big.txt"}, StatusDisplay::Lines, Converts,
       "Reading file\n7% were proccessed\n50% were proccessed\n100% were processed in 0.01 sec.\n"},
      {"bar", {"big.txt"}, StatusDisplay::Bar, Converts,
       "Reading file\n" + Bar(2, "7% were proccessed") + Bar(15, "50% were proccessed") + clear +
           "100% were processed in 0.01 sec.\n"},
      {"quiet", {"-q", "big.txt"}, StatusDisplay::None, Converts, ""},
      {"error under the bar", {"big.txt"}, StatusDisplay::Bar, RunsOutOfMemory,
       "Reading file\n" + Bar(12, "40% were proccessed") + clear +
           "tessary-cli: big.txt: Not enough memory to convert source file\n"},
      {"error as a line", {"big.txt"}, StatusDisplay::Lines, RunsOutOfMemory,
       "Reading file\n40% were proccessed\ntessary-cli: big.txt: Not enough memory to convert source file\n"},
      {"write error names the destination", {"-q", "big.txt"}, StatusDisplay::None, FailsToWrite,
       "tessary-cli: out/big.html: Error while writing dest. file: No space left on device\n"},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    std::ostringstream errors;
    TerminalFeedback feedback(line, Request(), c.display, errors);
    c.calls(feedback);
    EXPECT_EQ(errors.str(), c.expected) << c.name;
  }
}

// Answers come from the options alone, with no prompt. A refusal to replace the source is
// explained even under -q, and the advice depends on whether -o was given: with it,
// --replace-source is suggested; without it, another destination.
TEST(TerminalFeedback, AnswersQuestionsFromTheCommandLine) {
  const struct {
    std::vector<std::string> arguments;
    QuestionKind question;
    bool answer;
    const char* printed;
  } cases[] = {
      {{"big.txt"}, QuestionKind::ShowPage, false, ""},
      {{"--open", "big.txt"}, QuestionKind::ShowPage, true, ""},
      {{"--replace-source", "big.txt"}, QuestionKind::ReplaceSource, true, ""},
      {{"-q", "-o", "big.txt", "big.txt"}, QuestionKind::ReplaceSource, false,
       "tessary-cli: big.txt: Dest. file is the source file; give --replace-source to replace it\n"},
      {{"big.txt"}, QuestionKind::ReplaceSource, false,
       "tessary-cli: big.txt: Dest. file is the source file (a .html source is its own default destination); "
       "choose another with -o\n"},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    std::ostringstream errors;
    TerminalFeedback feedback(line, Request(), StatusDisplay::None, errors);
    EXPECT_EQ(feedback.AskYesNo(c.question), c.answer) << c.arguments.front();
    EXPECT_EQ(errors.str(), c.printed) << c.arguments.front();
  }
}

// Only the default verbosity looks at the terminal; quiet and verbose give the same display either
// way.
TEST(TerminalFeedback, ShowsStatusOnATerminalOrWhenAskedTo) {
  const struct {
    Verbosity verbosity;
    bool terminal;
    StatusDisplay expected;
  } cases[] = {
      {Verbosity::Default, true, StatusDisplay::Bar},   {Verbosity::Default, false, StatusDisplay::None},
      {Verbosity::Quiet, true, StatusDisplay::None},    {Verbosity::Quiet, false, StatusDisplay::None},
      {Verbosity::Verbose, true, StatusDisplay::Lines}, {Verbosity::Verbose, false, StatusDisplay::Lines},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StatusDisplayFor(c.verbosity, c.terminal), c.expected)
        << static_cast<int>(c.verbosity) << " " << c.terminal;
  }
}

// A name may hold bytes that a terminal would obey.
TEST(TerminalFeedback, ShowsControlBytesOfAPathEscaped) {
  const CommandLine line = ParseCommandLine({"x"});
  std::ostringstream errors;
  // The printed name comes from the request, not from the x on the command line. The space after
  // \x1f also ends that escape, which would otherwise take in the b. The ordinary backslash before
  // c is expected back single, not doubled.
  TerminalFeedback feedback(
      line, {.sourcePath = "a\x1b]0;owned\x07\t\x7f\x1f b\\c.txt", .destinationPath = "", .options = {}, .title = ""},
      StatusDisplay::None, errors);
  feedback.ShowError({ErrorKind::ReadSource, "No such file or directory"});
  // An empty path is shown as '' so that the message still has a visible name, and an empty detail
  // leaves no trailing colon.
  feedback.ShowError({ErrorKind::WriteDestination, ""});
  EXPECT_EQ(errors.str(),
            "tessary-cli: a\\x1b]0;owned\\x07\\x09\\x7f\\x1f b\\c.txt: Error while reading source file: "
            "No such file or directory\n"
            "tessary-cli: '': Error while writing dest. file\n");
}

// Here --open is given, which earns a yes for a page in a file, but a page on standard output
// leaves no file to open.
TEST(TerminalFeedback, OpensNoPageSentToStandardOutput) {
  const CommandLine line = ParseCommandLine({"--open", "-"});
  std::ostringstream errors;
  TerminalFeedback feedback(line, RequestFor(line, "-", PathStyle::Posix), StatusDisplay::None, errors);
  EXPECT_FALSE(feedback.AskYesNo(QuestionKind::ShowPage));
}

// What a terminal would obey is shown escaped: C0 and C1 controls, and the
// bytes 0x80 to 0x9F outside a character, which some terminals take for C1.
TEST(Printable, EscapesWhatATerminalWouldObey) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "''"},
      {"notes 1.txt", "notes 1.txt"},
      {"\x1b]0;x\x07\t\x7f", "\\x1b]0;x\\x07\\x09\\x7f"},
      {"a\xc2\x9b" "2J", "a\\u009b2J"},
      {"\xc2\x80\xc2\x9f", "\\u0080\\u009f"},
      {"\x9b" "2J", "\\x9b2J"},
      {"\x80\xa0\xff", "\\x80\xa0\xff"},
      {"\xc3\x9b \xe4\xb8\x9b \xc2\xa0", "\xc3\x9b \xe4\xb8\x9b \xc2\xa0"},
      {"caf\xc3\xa9 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xf0\x9f\x98\x80"},
      {"\xc2", "\xc2"},
      {"\xe4\x9b", "\xe4\\x9b"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(Printable(text), shown) << testing::PrintToString(text);
}
