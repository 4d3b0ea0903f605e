// tessary-cli with "-": standard input read to its end, the page on standard output.
#include <csignal>

#include "converter_program.h"
#ifndef _WIN32
#include "own_devices_posix.h"
#endif
#include "same_bytes.h"

namespace {

using Input = ProgramStreams::Input;

// Bytes a text mode would change: CR LF, a lone LF, Ctrl+Z, a zero, high bytes.
const std::string kRawText = "one\r\ntwo\nthree\x1a four\0five\xff\r\n"s;

// Several megabytes of every byte value, more than any pipe holds at once.
std::string LargeText() {
  std::string text;
  std::mt19937 random(7);
  while (text.size() < (3u << 20)) text += static_cast<char>(random());
  return text;
}

ProgramStreams Fed(Input kind, const std::string& text) {
  ProgramStreams streams;
  streams.inputKind = kind;
  streams.input = text;
  return streams;
}

ProgramStreams OutputTo(const std::string& path) {
  ProgramStreams streams;
  streams.outputPath = path;
  return streams;
}

}  // namespace

TEST_F(ConverterProgram, ReadsStandardInputAndWritesStandardOutput) {
  Write("raw.txt", kRawText);
  ASSERT_EQ(Run({"raw.txt"}).exitCode, 0);
  const std::string page = Read("raw.html");
  // "-" is the stream, never a file of that name, as source or destination.
  Write("-", "a file named -");
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    Input input;
    std::string out;            // what standard output gets
    const char* pageFile;       // where else the page goes, or null
  } cases[] = {
      {"pipe in, out", {"-"}, Input::Pipe, page, nullptr},
      {"file in, out", {"-"}, Input::File, page, nullptr},
      {"file, out", {"-o", "-", "raw.txt"}, Input::Inherited, page, nullptr},
      {"pipe in, file", {"-o", "page.html", "-"}, Input::Pipe, "", "page.html"},
      {"options after", {"-", "-q", "--verbose", "-q"}, Input::Pipe, page, nullptr},
  };
  for (const auto& c : cases) {
    fs::remove(folder_ / "page.html");
    const auto before = Contents();
    const ProgramResult result = Run(c.arguments, Fed(c.input, kRawText));
    EXPECT_EQ(result.exitCode, 0) << c.name << "\n" << result.err;
    EXPECT_EQ(result.err, "") << c.name;
    EXPECT_EQ(result.out, c.out) << c.name;
    if (c.pageFile) {
      EXPECT_EQ(Read(c.pageFile), page) << c.name;
    } else {
      EXPECT_EQ(Contents(), before) << c.name;
    }
  }
}

TEST_F(ConverterProgram, ReadsALargeStandardInputWhole) {
  const std::string text = LargeText();
  Write("large.txt", text);
  ASSERT_EQ(Run({"-t", "T", "large.txt"}).exitCode, 0);
  const ProgramResult result = Run({"-t", "T", "-"}, Fed(Input::Pipe, text));
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(SameBytes(result.out, Read("large.html")));
}

// The page goes to a reader that has gone: a write error, or on POSIX the
// signal a shell expects, and no word about it.
TEST_F(ConverterProgram, StopsAtAClosedPipe) {
  Write("large.txt", LargeText());
  const ProgramResult result = Run({"-o", "-", "large.txt"}, OutputTo(kClosedPipe));
#ifdef _WIN32
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.err.starts_with("tessary-cli: -: Error while writing dest. file: ")) << result.err;
#else
  EXPECT_EQ(result.signal, SIGPIPE) << result.exitCode << " " << result.err;
  EXPECT_EQ(result.err, "");
#endif
  EXPECT_FALSE(fs::exists(folder_ / "-"));
}

#ifndef _WIN32
// A folder opens for reading but gives no bytes: the copy of it fails.
TEST_F(ConverterProgram, FailsOnAnUnreadableStandardInput) {
  const ProgramResult result = Run({"-"}, Fed(Input::Path, folder_.string()));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(Lines(result.err),
            std::vector<std::string>{"tessary-cli: -: Error while reading source file: Is a directory"});
}

// A page, and the help too, lost to a full disk is a failure.
TEST_F(ConverterProgram, FailsOnAFullStandardOutput) {
  const std::string full = (folder_ / "full").string();
  if (const std::string why = own_devices::Make(full, own_devices::Kind::Full); !why.empty()) GTEST_SKIP() << why;
  Write("notes.txt", kNotes);
  ProgramResult result = Run({"-o", "-", "notes.txt"}, OutputTo(full));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(Lines(result.err),
            std::vector<std::string>{"tessary-cli: -: Error while writing dest. file: No space left on device"});
  result = Run({"--help"}, OutputTo(full));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(Lines(result.err), std::vector<std::string>{"tessary-cli: standard output could not be written"});
}
#endif

// Standard output that is the source itself (">>") would grow the source as
// it is read: refused before anything is written, as cat refuses it.
TEST_F(ConverterProgram, RefusesToAppendAPageToItsOwnSource) {
  const std::string path = (folder_ / "notes.txt").string();
  const struct {
    std::vector<std::string> arguments;
    Input input;
    const char* shown;
  } cases[] = {
      {{"-o", "-", "notes.txt"}, Input::Inherited, "notes.txt"},
      {{"-"}, Input::Path, "-"},
  };
  for (const auto& c : cases) {
    Write("notes.txt", kNotes);
    ProgramStreams streams = OutputTo(path);
    streams.appendOutput = true;
    streams.inputKind = c.input;
    streams.input = path;
    const ProgramResult result = Run(c.arguments, streams);
    EXPECT_EQ(result.exitCode, 1) << c.shown;
    EXPECT_EQ(Lines(result.err),
              std::vector<std::string>{"tessary-cli: " + std::string(c.shown) +
                                       ": the source is standard output too; not converted"});
    EXPECT_EQ(Read("notes.txt"), kNotes) << c.shown;
  }
}
