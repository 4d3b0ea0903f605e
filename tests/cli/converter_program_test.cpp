// Runs the built tessary-cli on real files in a temporary folder.

#include "converter_program.h"
#include "elapsed_time_text.h"
#include "tessary_version.h"

// Drives the built program end to end. A test puts sources in the fixture's folder with Write,
// starts the program with Run, then checks the exit code, the two output streams and what the
// folder holds, through Read for one file or Contents for the whole tree. The expected exit codes
// form one scheme: 0 for success, 1 when a source, page or output folder fails, 2 when the
// arguments themselves are refused. Tables whose cases write pages call Empty before each case,
// while tests of failures that must change nothing take one snapshot first and compare every run
// with it.
TEST_F(ConverterProgram, WritesThePageTheSwitchesAskFor) {
  const struct {
    const char* source;
    std::string text;
    std::vector<std::string> arguments;
    const char* destination;
    // A std::string, not a char pointer, because the second case's page holds a NUL byte. Its
    // literal carries the s suffix for the same reason: without it the text would end at that
    // byte.
    std::string page;
  } cases[] = {
      {"notes.txt", kNotes, {"notes.txt"}, "notes.html", kNotesPage},
      {"notes.txt",
       kNotes,
       {"--pre", "--no-br", "--spaces", "--no-angle-brackets", "--no-quotes", "--no-ampersands", "-t", "My <notes>",
        "-o", "out.html", "notes.txt"},
       "out.html",
       kLegacyHead + "<TITLE>My <notes></TITLE></HEAD><BODY><PRE>"
       "a<b&nbsp;&&nbsp;\"c\"&nbsp;&nbsp;d\r\nline2\n\0\xff</PRE>\r\n</BODY></HTML>"s},
      {"empty.txt", "", {"empty.txt"}, "empty.html", "<HTML><BODY>\r\n</BODY></HTML>"},
  };
  for (const auto& c : cases) {
    // The whole folder is compared below, so a page left by the case before would fail this one.
    Empty();
    Write(c.source, c.text);
    const ProgramResult result = Run(c.arguments);
    EXPECT_EQ(result.exitCode, 0) << c.destination << "\n" << result.err;
    // Standard error is not a terminal: nothing is printed on success.
    EXPECT_EQ(result.out + result.err, "");
    // Listing the source beside the page also checks that the source kept its text and that no
    // other file was left behind.
    const std::map<std::string, std::string> expected{{c.source, c.text}, {c.destination, c.page}};
    EXPECT_EQ(Contents(), expected) << c.destination;
  }
}

TEST_F(ConverterProgram, VerboseReportsEachStatusOnALine) {
  // The length sets the number of reports: multiples of 101 up to 909 fit in 1000 bytes, which
  // makes nine. 101 of 1000 is 10% and 909 of 1000 is 90%, both rounded down.
  Write("long.txt", std::string(1000, 'x'));
  const ProgramResult result = Run({"-v", "long.txt"});
  EXPECT_EQ(result.exitCode, 0);
  const std::vector<std::string> lines = Lines(result.err);
  // Must stop the test when it fails: front, back and the range between them below need at least
  // two lines. The third leaves room for a percentage.
  ASSERT_GE(lines.size(), 3u) << result.err;
  EXPECT_EQ(lines.front(), "Reading file");
  EXPECT_TRUE(IsElapsedTimeStatus(lines.back())) << lines.back();
  // A test every 101 bytes: 10% to 90%.
  std::vector<std::string> percentages(lines.begin() + 1, lines.end() - 1);
  std::vector<std::string> expected;
  // Compared letter for letter with what the program prints, so a change of wording there has to
  // be made here too.
  for (int percent = 10; percent <= 90; percent += 10) expected.push_back(std::to_string(percent) + "% were proccessed");
  EXPECT_EQ(percentages, expected);
}

TEST_F(ConverterProgram, QuietPrintsNothingButErrors) {
  Write("notes.txt", kNotes);
  ProgramResult result = Run({"-q", "notes.txt"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out + result.err, "");
  EXPECT_EQ(Read("notes.html"), kNotesPage);

  // The error still has to come through when quiet, and as a single line.
  result = Run({"--quiet", "missing.txt"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(Lines(result.err).size(), 1u) << result.err;
  EXPECT_TRUE(HasErrorLine(result.err, "tessary-cli: missing.txt: Error while reading source file",
                           "No such file or directory"))
      << result.err;
}

TEST_F(ConverterProgram, AnswersHelpAndVersion) {
  ProgramResult result = Run({"--version"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(Lines(result.out), std::vector<std::string>{"tessary-cli " TESSARY_VERSION});
  EXPECT_EQ(result.err, "");

  // No notes.txt was written here, so exit code 0 and an empty error stream show that help is
  // answered without trying the source named before it.
  result = Run({"notes.txt", "-h"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(HasLine(result.out, "Usage: tessary-cli [options] SOURCE...")) << result.out;
  EXPECT_TRUE(HasLine(result.out, "  -q, --quiet              print nothing but errors")) << result.out;
  EXPECT_EQ(result.err, "");
}

TEST_F(ConverterProgram, RefusesBadUsageAndConvertsNothing) {
  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } cases[] = {
      {{}, "tessary-cli: no SOURCE given"},
      {{"--bogus", "notes.txt"}, "tessary-cli: unknown option '--bogus'"},
      {{"notes.txt", "-o"}, "tessary-cli: option '-o' needs a value"},
      {{"-o", "both.html", "notes.txt", "notes.txt"}, "tessary-cli: -o/--output takes one SOURCE only"},
      {{"--style=readable", "--no-br", "notes.txt"},
       "tessary-cli: option '--no-br' is for classic pages: a readable page keeps spaces and line ends and escapes "
       "markup itself"},
      {{"--line-numbers", "notes.txt"}, "tessary-cli: option '--line-numbers' needs --style=readable"},
  };
  // The source exists, so a refusal comes from the arguments and not from a missing file, and a
  // page made by mistake would show in the folder.
  Write("notes.txt", kNotes);
  const auto before = Contents();
  for (const auto& c : cases) {
    const ProgramResult result = Run(c.arguments);
    EXPECT_EQ(result.exitCode, 2) << c.error;
    EXPECT_EQ(result.out, "");
    const std::vector<std::string> lines = Lines(result.err);
    // Calling front on an empty vector is undefined, so a silent program ends the test here.
    ASSERT_FALSE(lines.empty()) << c.error;
    EXPECT_EQ(lines.front(), c.error);
    EXPECT_TRUE(HasLine(result.err, "Try 'tessary-cli --help' for more information.")) << result.err;
    EXPECT_EQ(Contents(), before) << c.error;
  }
}

// Each error names the path, the window's message and the system's reason.
TEST_F(ConverterProgram, BadInputFailsNamingThePathAndTheReasonAndChangesNothing) {
  // With ".html" added the name has 305 bytes, past the 255 that common file systems allow for one
  // name.
  const std::string tooLong(300, 'x');
  const struct {
    std::vector<std::string> arguments;
    std::string error;
    const char* reason;
  } cases[] = {
      {{"missing.txt"}, "tessary-cli: missing.txt: Error while reading source file", "No such file or directory"},
      {{""}, "tessary-cli: '': Error while reading source file", "No such file or directory"},
      {{"folder"}, "tessary-cli: folder: Error while reading source file", "Is a directory"},
      {{"-o", "missing/page.html", "notes.txt"}, "tessary-cli: missing/page.html: Error while writing dest. file",
       "No such file or directory"},
      {{"-o", "folder", "notes.txt"}, "tessary-cli: folder: Error while writing dest. file", "Is a directory"},
      {{"-o", "locked.html", "notes.txt"}, "tessary-cli: locked.html: Error while writing dest. file",
       "Permission denied"},
      {{"-o", "", "notes.txt"}, "tessary-cli: '': Error while writing dest. file", "No such file or directory"},
      {{"-o", tooLong + ".html", "notes.txt"}, "tessary-cli: " + tooLong + ".html: Error while writing dest. file",
       "File name too long"},
  };
  Write("notes.txt", kNotes);
  // Serves two cases: a folder given as the source and a folder given as the destination.
  fs::create_directory(folder_ / "folder");
  Write("locked.html", "keep");
  // The read bits stay, so Contents can still compare the text "keep" after each run.
  fs::permissions(folder_ / "locked.html", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const auto before = Contents();
  for (const auto& c : cases) {
    const ProgramResult result = Run(c.arguments);
    EXPECT_EQ(result.exitCode, 1) << c.error;
    EXPECT_TRUE(HasErrorLine(result.err, c.error, c.reason)) << result.err;
    EXPECT_EQ(Contents(), before) << c.error;
  }
}

TEST_F(ConverterProgram, AFailedSourceDoesNotStopTheOthers) {
  Write("notes.txt", kNotes);
  // The failing source comes first, so the page of the second proves that the run went on. The
  // exit code still reports the failure.
  const ProgramResult result = Run({"missing.txt", "notes.txt"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(HasErrorLine(result.err, "tessary-cli: missing.txt: Error while reading source file",
                           "No such file or directory"))
      << result.err;
  EXPECT_EQ(Read("notes.html"), kNotesPage);
}

TEST_F(ConverterProgram, ReplacesItsSourceOnlyWhenAskedTo) {
  // The source is itself markup and is escaped once more: the & of "&lt;" becomes "&amp;", giving
  // "&amp;lt;", and "<BR>" becomes "&lt;BR&gt;".
  const std::string pageOfPage = "<HTML><BODY>\r\na&amp;lt;b&lt;BR&gt;</BODY></HTML>";
  const struct {
    const char* source;
    std::string text;
    std::vector<std::string> arguments;
    int exitCode;
    // Source and destination are one file here, so a single text describes the folder after the
    // run: the old text when refused, the page when replaced.
    std::string afterwards;
    const char* error;
  } cases[] = {
      {"notes.txt", kNotes, {"-o", "notes.txt", "notes.txt"}, 1, kNotes,
       "tessary-cli: notes.txt: Dest. file is the source file; give --replace-source to replace it"},
      {"notes.txt", kNotes, {"-o", "./notes.txt", "notes.txt"}, 1, kNotes,
       "tessary-cli: notes.txt: Dest. file is the source file; give --replace-source to replace it"},
      {"notes.txt", kNotes, {"--replace-source", "-o", "notes.txt", "notes.txt"}, 0, kNotesPage, ""},
      {"page.html", "a&lt;b<BR>", {"page.html"}, 1, "a&lt;b<BR>",
       "tessary-cli: page.html: Dest. file is the source file (a .html source is its own default destination); "
       "choose another with -o"},
      {"page.html", "a&lt;b<BR>", {"page.html", "--replace-source"}, 0, pageOfPage, ""},
  };
  for (const auto& c : cases) {
    Empty();
    Write(c.source, c.text);
    const ProgramResult result = Run(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.error;
    // An empty error marks the cases that succeed, which have no line to look for.
    if (*c.error) {
      EXPECT_TRUE(HasLine(result.err, c.error)) << result.err;
    }
    const std::map<std::string, std::string> expected{{c.source, c.afterwards}};
    EXPECT_EQ(Contents(), expected) << c.error;
  }
}

TEST_F(ConverterProgram, PutsEachPageBesideItsSource) {
  fs::create_directory(folder_ / "my.dir");
  for (const char* source : {"notes.txt", "my.dir/README", ".profile", "-dash.txt"}) Write(source, "");
  // The names test where an extension starts. The dot in "my.dir" belongs to the folder, and the
  // leading dot of ".profile" starts no extension, so both names gain ".html" whole. After "--",
  // "-dash.txt" is a source and not an option.
  const ProgramResult result = Run({"-q", "notes.txt", "my.dir/README", ".profile", "--", "-dash.txt"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const std::string empty = "<HTML><BODY>\r\n</BODY></HTML>";
  const std::map<std::string, std::string> expected{
      {"notes.txt", ""},   {"notes.html", empty},    {"my.dir", "<folder>"}, {"my.dir/README", ""},
      {"my.dir/README.html", empty}, {".profile", ""}, {".profile.html", empty}, {"-dash.txt", ""},
      {"-dash.html", empty},
  };
  EXPECT_EQ(Contents(), expected);
}

TEST_F(ConverterProgram, VerboseNamesEachSourceBeforeItsLines) {
  Write("a.txt", "x");
  Write("b.txt", "y");
  const ProgramResult verbose = Run({"--verbose", "a.txt", "b.txt"});
  EXPECT_EQ(verbose.exitCode, 0) << verbose.err;
  std::vector<std::string> lines = Lines(verbose.err);
  ASSERT_EQ(lines.size(), 6u) << verbose.err;
  // The elapsed time differs from run to run, so its fixed beginning is checked and the line is
  // then replaced by a constant, which lets the whole list be compared at once.
  for (const std::size_t k : {2u, 5u}) {
    EXPECT_TRUE(lines[k].starts_with("100% were processed in ")) << lines[k];
    lines[k] = "(elapsed)";
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"a.txt -> a.html", "Reading file", "(elapsed)", "b.txt -> b.html",
                                             "Reading file", "(elapsed)"}));
}

TEST_F(ConverterProgram, TwoSourcesOfOnePageConvertTheFirstOnly) {
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"a.txt", "a.md"}, "tessary-cli: a.md: its page a.html is the page of a.txt too; not converted"},
      {{"a.txt", "./a.md"}, "tessary-cli: ./a.md: its page ./a.html is the page of a.txt too; not converted"},
      {{"--output-dir", "pages", "a.txt", "pages/a.md"},
       "tessary-cli: pages/a.md: its page pages" + kSeparator + "a.html is the page of a.txt too; not converted"},
  };
  for (const auto& c : cases) {
    Empty();
    fs::create_directory(folder_ / "pages");
    Write("a.txt", "first");
    Write("a.md", "second");
    // Collides in the third case alone: --output-dir sends both a.txt and pages/a.md to a.html in
    // pages, though the sources lie in different folders.
    Write("pages/a.md", "second");
    const ProgramResult result = Run(c.arguments);
    EXPECT_EQ(result.exitCode, 1) << c.error;
    EXPECT_EQ(Lines(result.err), std::vector<std::string>{c.error});
    const bool inPages = c.arguments.front() == "--output-dir";
    // The text "first" shows that the second source did not overwrite the page already made.
    EXPECT_EQ(Read(inPages ? "pages/a.html" : "a.html"), "<HTML><BODY>\r\nfirst</BODY></HTML>") << c.error;
  }
}

TEST_F(ConverterProgram, PutsEachPageInTheOutputFolder) {
  fs::create_directory(folder_ / "docs");
  fs::create_directory(folder_ / "pages");
  Write("a.txt", "");
  Write("docs/b", "");
  Write("file", "");
  // The source's own folder is dropped: docs/b becomes pages/b.html, not pages/docs/b.html.
  ProgramResult result = Run({"--output-dir", "pages", "a.txt", "docs/b"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const std::string empty = "<HTML><BODY>\r\n</BODY></HTML>";
  EXPECT_EQ(Read("pages/a.html"), empty);
  EXPECT_EQ(Read("pages/b.html"), empty);

  // Taken after the successful run, so it includes the two pages; the failing runs below may
  // neither add to them nor create the folder "missing".
  const auto before = Contents();
  result = Run({"--output-dir", "missing", "a.txt"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(Lines(result.err).size(), 1u) << result.err;
  EXPECT_TRUE(HasErrorLine(result.err, "tessary-cli: missing: --output-dir", "No such file or directory"))
      << result.err;
  result = Run({"--output-dir", "file", "a.txt"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(Lines(result.err), std::vector<std::string>{"tessary-cli: file: --output-dir: not a folder"});
  EXPECT_EQ(Contents(), before);
}

TEST_F(ConverterProgram, ShowsControlBytesOfANameEscaped) {
  // The unknown option decides the outcome, so the odd file name before it is not reported here
  // and gets a run of its own below.
  const ProgramResult result = Run({"a\x1b]0;owned\x07.txt", "--\x1b[2J"});
  EXPECT_EQ(result.exitCode, 2);
  // The escape byte must appear as the four characters \x1b, since a raw one would be obeyed by a
  // terminal. The printable "[2J" after it stays as it is.
  EXPECT_EQ(Lines(result.err).front(), "tessary-cli: unknown option '--\\x1b[2J'");
  const ProgramResult missing = Run({"a\x1b]0;owned\x07.txt"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.err.starts_with("tessary-cli: a\\x1b]0;owned\\x07.txt: Error while reading source file"))
      << missing.err;
}
