// Runs the built tessary-cli on real files in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>

#include "run_program.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

const std::string& Program() {
  static const std::string path = fs::absolute(TESSARY_CLI_PROGRAM).string();
  return path;
}

// The lines of a program's output, whatever line ends its system writes.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start - (end > start && text[end - 1] == '\r')));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool HasLine(const std::string& text, const std::string& line) {
  for (const std::string& each : Lines(text))
    if (each == line) return true;
  return false;
}

const std::string kNotes = "a<b & \"c\"  d\r\nline2\n\0\xff"s;
const std::string kNotesPage = "<HTML><BODY>\r\na&lt;b &amp; &quot;c&quot;  d<BR>\r\nline2\n\0\xff</BODY></HTML>"s;

class ConverterProgram : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("tessary-cli-test-" + std::to_string(std::random_device()()));
    fs::create_directory(folder_);
  }

  void TearDown() override { Remove(); }

  // Removes the folder with everything in it, read-only files too.
  void Remove() {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored))
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    fs::remove_all(folder_, ignored);
  }

  void Empty() {
    Remove();
    fs::create_directory(folder_);
  }

  ProgramResult Run(const std::vector<std::string>& arguments) {
    return RunProgram(Program(), arguments, folder_.string());
  }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }

  std::string Read(const std::string& name) {
    std::ifstream file(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  // Every file in the folder with its bytes, every subfolder as "<folder>".
  std::map<std::string, std::string> Contents() {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      const std::string name = fs::relative(entry.path(), folder_).generic_string();
      contents[name] = entry.is_directory() ? "<folder>" : Read(name);
    }
    return contents;
  }

  fs::path folder_;
};

}  // namespace

TEST_F(ConverterProgram, WritesThePageTheSwitchesAskFor) {
  const struct {
    const char* source;
    std::string text;
    std::vector<std::string> arguments;
    const char* destination;
    std::string page;
  } cases[] = {
      {"notes.txt", kNotes, {"notes.txt"}, "notes.html", kNotesPage},
      {"notes.txt",
       kNotes,
       {"--pre", "--no-br", "--spaces", "--no-angle-brackets", "--no-quotes", "--no-ampersands", "-t", "My <notes>",
        "-o", "out.html", "notes.txt"},
       "out.html",
       "<HTML><HEAD><TITLE>My <notes></TITLE></HEAD><BODY><PRE>"
       "a<b&nbsp;&&nbsp;\"c\"&nbsp;&nbsp;d\r\nline2\n\0\xff</PRE>\r\n</BODY></HTML>"s},
      {"empty.txt", "", {"empty.txt"}, "empty.html", "<HTML><BODY>\r\n</BODY></HTML>"},
  };
  for (const auto& c : cases) {
    Empty();
    Write(c.source, c.text);
    const ProgramResult result = Run(c.arguments);
    EXPECT_EQ(result.exitCode, 0) << c.destination << "\n" << result.err;
    EXPECT_EQ(result.out, "");
    const std::map<std::string, std::string> expected{{c.source, c.text}, {c.destination, c.page}};
    EXPECT_EQ(Contents(), expected) << c.destination;
  }
}

TEST_F(ConverterProgram, ReportsEachStatusOnALine) {
  Write("long.txt", std::string(1000, 'x'));
  const ProgramResult result = Run({"long.txt"});
  EXPECT_EQ(result.exitCode, 0);
  const std::vector<std::string> lines = Lines(result.err);
  ASSERT_GE(lines.size(), 3u) << result.err;
  EXPECT_EQ(lines.front(), "Reading file");
  EXPECT_TRUE(std::regex_match(lines.back(), std::regex(R"(100% were processed in \d+\.\d\d sec\.)"))) << lines.back();
  // A test every 101 bytes: 10% to 90%.
  std::vector<std::string> percentages(lines.begin() + 1, lines.end() - 1);
  std::vector<std::string> expected;
  for (int percent = 10; percent <= 90; percent += 10) expected.push_back(std::to_string(percent) + "% were proccessed");
  EXPECT_EQ(percentages, expected);
}

TEST_F(ConverterProgram, QuietPrintsNothingButErrors) {
  Write("notes.txt", kNotes);
  ProgramResult result = Run({"-q", "notes.txt"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out + result.err, "");
  EXPECT_EQ(Read("notes.html"), kNotesPage);

  result = Run({"--quiet", "missing.txt"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(Lines(result.err), std::vector<std::string>{"tessary-cli: missing.txt: Error while reading source file"});
}

TEST_F(ConverterProgram, AnswersHelpAndVersion) {
  ProgramResult result = Run({"--version"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(Lines(result.out), std::vector<std::string>{"tessary-cli 1.0"});
  EXPECT_EQ(result.err, "");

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
  };
  Write("notes.txt", kNotes);
  const auto before = Contents();
  for (const auto& c : cases) {
    const ProgramResult result = Run(c.arguments);
    EXPECT_EQ(result.exitCode, 2) << c.error;
    EXPECT_EQ(result.out, "");
    const std::vector<std::string> lines = Lines(result.err);
    ASSERT_FALSE(lines.empty()) << c.error;
    EXPECT_EQ(lines.front(), c.error);
    EXPECT_TRUE(HasLine(result.err, "Try 'tessary-cli --help' for more information.")) << result.err;
    EXPECT_EQ(Contents(), before) << c.error;
  }
}

TEST_F(ConverterProgram, BadInputFailsNamingThePathAndChangesNothing) {
  const std::string tooLong(300, 'x');
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"missing.txt"}, "tessary-cli: missing.txt: Error while reading source file"},
      {{""}, "tessary-cli: '': Error while reading source file"},
      {{"folder"}, "tessary-cli: folder: Error while reading source file"},
      {{"-o", "missing/page.html", "notes.txt"}, "tessary-cli: missing/page.html: Error while writing dest. file"},
      {{"-o", "folder", "notes.txt"}, "tessary-cli: folder: Error while writing dest. file"},
      {{"-o", "locked.html", "notes.txt"}, "tessary-cli: locked.html: Error while writing dest. file"},
      {{"-o", "", "notes.txt"}, "tessary-cli: '': Error while writing dest. file"},
      {{"-o", tooLong + ".html", "notes.txt"}, "tessary-cli: " + tooLong + ".html: Error while writing dest. file"},
  };
  Write("notes.txt", kNotes);
  fs::create_directory(folder_ / "folder");
  Write("locked.html", "keep");
  fs::permissions(folder_ / "locked.html", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const auto before = Contents();
  for (const auto& c : cases) {
    const ProgramResult result = Run(c.arguments);
    EXPECT_EQ(result.exitCode, 1) << c.error;
    EXPECT_TRUE(HasLine(result.err, c.error)) << result.err;
    EXPECT_EQ(Contents(), before) << c.error;
  }
}

TEST_F(ConverterProgram, AFailedSourceDoesNotStopTheOthers) {
  Write("notes.txt", kNotes);
  const ProgramResult result = Run({"missing.txt", "notes.txt"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(HasLine(result.err, "tessary-cli: missing.txt: Error while reading source file")) << result.err;
  EXPECT_EQ(Read("notes.html"), kNotesPage);
}

TEST_F(ConverterProgram, ReplacesItsSourceOnlyWhenAskedTo) {
  const std::string pageOfPage = "<HTML><BODY>\r\na&amp;lt;b&lt;BR&gt;</BODY></HTML>";
  const struct {
    const char* source;
    std::string text;
    std::vector<std::string> arguments;
    int exitCode;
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
