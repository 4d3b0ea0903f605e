// tessary-cli on what POSIX systems have: pipes, FIFOs, terminals and
// devices as sources and destinations, limits, locales and other users.
#include <fcntl.h>
#include <locale.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "converter_program.h"
#include "own_devices_posix.h"

namespace {

using Input = ProgramStreams::Input;

constexpr uid_t kOtherUser = 4242;

ProgramStreams Prepared(std::function<void()> prepare) {
  ProgramStreams streams;
  streams.prepare = std::move(prepare);
  return streams;
}

// Runs a shell command line, in which $TESSARY is the program.
ProgramResult RunShell(const std::string& folder, const std::string& commandLine) {
  return RunProgram("/bin/bash", {"-c", commandLine}, folder, Prepared([] { setenv("TESSARY", Program().c_str(), 1); }));
}

// As RunShell, with a /dev of the command's own: what it names there is not
// the machine's.
ProgramResult RunShellWithOwnDevices(const std::string& folder, const std::string& commandLine) {
  return RunProgram("/bin/bash", {"-c", commandLine}, folder, Prepared([] {
                      own_devices::UseInChild();
                      setenv("TESSARY", Program().c_str(), 1);
                    }));
}

// A source that can be read only once is read once, and converts as the
// same text in a file does.
TEST_F(ConverterProgram, ConvertsSourcesThatCanBeReadOnlyOnce) {
  Write("notes.txt", kNotes);
  ASSERT_EQ(mkfifo((folder_ / "fifo").c_str(), 0600), 0);
  const struct {
    const char* name;
    std::string commandLine;
  } cases[] = {
      {"process substitution", "$TESSARY -o - <(cat notes.txt)"},
      {"a FIFO", "cat notes.txt > fifo & $TESSARY -o - fifo"},
  };
  for (const auto& c : cases) {
    const ProgramResult result = RunShell(folder_.string(), c.commandLine);
    EXPECT_EQ(result.exitCode, 0) << c.name << "\n" << result.err;
    EXPECT_EQ(result.out, kNotesPage) << c.name;
  }
}

// A descriptor the program holds, named as a file, is standard input by
// another name: read from where it stands, its page on standard output.
TEST_F(ConverterProgram, ReadsNamedDescriptorsAsStandardInput) {
  if (geteuid() != 0) GTEST_SKIP() << own_devices::kNeedsRoot;
  Write("notes.txt", kNotes);
  // Its own /dev shows whether a page went there.
  const std::string nothingInDev = " && test -z \"$(find /dev -type f)\"";
  const char* wholeText[] = {
      "cat notes.txt | $TESSARY /dev/stdin",
      "$TESSARY <(cat notes.txt)",
      "$TESSARY /proc/self/fd/0 < notes.txt",
      "$TESSARY /dev/fd/3 3< notes.txt",
      "$TESSARY -o - /dev/stdin < notes.txt",
  };
  for (const char* commandLine : wholeText) {
    const ProgramResult result = RunShellWithOwnDevices(folder_.string(), std::string(commandLine) + nothingInDev);
    if (result.exitCode == own_devices::kNone) GTEST_SKIP() << "the system gives this test no /dev of its own";
    EXPECT_EQ(result.exitCode, 0) << commandLine << "\n" << result.err;
    EXPECT_EQ(result.out, kNotesPage) << commandLine;
  }
  // Two bytes read before: the rest is the text, as with "-".
  const std::string skipTwo = "{ dd bs=1 count=2 of=/dev/null status=none; $TESSARY ";
  const ProgramResult rest = RunShellWithOwnDevices(folder_.string(), skipTwo + "-; } < notes.txt");
  ASSERT_EQ(rest.exitCode, 0) << rest.err;
  EXPECT_NE(rest.out, kNotesPage);
  for (const char* name : {"/dev/stdin", "/dev/fd/0", "/proc/self/fd/0"}) {
    const ProgramResult result = RunShellWithOwnDevices(folder_.string(), skipTwo + std::string(name) + "; } < notes.txt");
    EXPECT_EQ(result.exitCode, 0) << name << "\n" << result.err;
    EXPECT_EQ(result.out, rest.out) << name;
  }
  // One not held is a file like any other, with the system's reason.
  const ProgramResult closed = RunShellWithOwnDevices(folder_.string(), "$TESSARY /dev/fd/7");
  EXPECT_EQ(closed.exitCode, 1);
  EXPECT_EQ(Lines(closed.err),
            std::vector<std::string>{"tessary-cli: /dev/fd/7: Error while reading source file: No such file or directory"});
  EXPECT_EQ(Contents().size(), 1u);
}

// One Ctrl+D at the start of a line ends a text typed on a terminal.
TEST_F(ConverterProgram, TakesTheFirstEndOfATerminal) {
  int terminal = -1, follower = -1;
  char name[64];
  ASSERT_EQ(openpty(&terminal, &follower, name, nullptr, nullptr), 0);
  const std::string keys = "a<b\n\x04";
  ASSERT_EQ(write(terminal, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  ProgramStreams streams;
  streams.inputKind = Input::Path;
  streams.input = name;
  // Waiting for a second Ctrl+D would wait for ever: the alarm ends it.
  streams.prepare = [] { alarm(20); };
  const ProgramResult result = Run({"-o", "-", "-"}, streams);
  close(follower);
  close(terminal);
  EXPECT_EQ(result.signal, 0) << "the program waited for a second end";
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "<HTML><BODY>\r\na&lt;b<BR>\n</BODY></HTML>");
}

// Standard input from a pipe is kept in $TMPDIR while it is converted.
TEST_F(ConverterProgram, SpoolsStandardInputInTheTemporaryFolder) {
  const std::string missing = (folder_ / "missing").string();
  ProgramStreams streams = Prepared([missing] { setenv("TMPDIR", missing.c_str(), 1); });
  streams.inputKind = Input::Pipe;
  streams.input = kNotes;
  const ProgramResult result = Run({"-"}, streams);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(Lines(result.err), std::vector<std::string>{"tessary-cli: -: Error while reading source file: "
                                                        "No such file or directory in the spool folder " +
                                                        missing});
}

// A device or a pipe takes the page as standard output does.
TEST_F(ConverterProgram, WritesToDevicesAndPipesAsToStandardOutput) {
  Write("notes.txt", kNotes);
  ASSERT_EQ(mkfifo((folder_ / "fifo").c_str(), 0600), 0);
  const ProgramResult fifo = RunShell(folder_.string(), "cat fifo & $TESSARY -o fifo notes.txt; wait");
  EXPECT_EQ(fifo.exitCode, 0) << fifo.err;
  EXPECT_EQ(fifo.out, kNotesPage);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 2);
  EXPECT_TRUE(fs::is_fifo(folder_ / "fifo"));
  if (geteuid() != 0) GTEST_SKIP() << "devices: " << own_devices::kNeedsRoot;
  const struct {
    const char* name;
    std::string commandLine;
    std::string out;
  } devices[] = {
      {"/dev/null", "$TESSARY -o /dev/null notes.txt", ""},
      {"/dev/stdout on a pipe", "$TESSARY -o /dev/stdout notes.txt | cat", kNotesPage},
  };
  for (const auto& c : devices) {
    // Each checks that the device is still one, in the /dev it had.
    const ProgramResult result =
        RunShellWithOwnDevices(folder_.string(), c.commandLine + " && test -c /dev/null && test -L /dev/stdout");
    if (result.exitCode == own_devices::kNone) GTEST_SKIP() << "the system gives this test no /dev of its own";
    EXPECT_EQ(result.exitCode, 0) << c.name << "\n" << result.err;
    EXPECT_EQ(result.out, c.out) << c.name;
    // Not Contents(): reading the FIFO would wait for a writer.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 2) << c.name;
  }
}

// Past the file-size limit (ulimit -f) the write fails as a write, and the
// temporary file goes: the program does not die of SIGXFSZ.
TEST_F(ConverterProgram, FailsClearlyPastTheFileSizeLimit) {
  Write("notes.txt", std::string(1 << 20, 'x'));
  Write("notes.html", "old page");
  const ProgramResult result = Run({"notes.txt"}, Prepared([] {
                                     const struct rlimit limit = {1 << 16, 1 << 16};
                                     setrlimit(RLIMIT_FSIZE, &limit);
                                   }));
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(Lines(result.err),
            std::vector<std::string>{"tessary-cli: notes.html: Error while writing dest. file: File too large"});
  EXPECT_EQ(Read("notes.html"), "old page");
  EXPECT_EQ(Contents().size(), 2u);
}

// A title is in the locale's charset, as every argument is; a byte that is
// no character there becomes U+FFFD, never a raw byte in a UTF-8 page.
TEST_F(ConverterProgram, TakesTheTitleInTheLocalesCharset) {
  const char kRussian[] = "ru_RU.CP1251";
  const locale_t russian = newlocale(LC_CTYPE_MASK, kRussian, nullptr);
  ASSERT_NE(russian, nullptr) << "the locale " << kRussian << " is missing; scripts/setup.sh makes it";
  freelocale(russian);
  Write("notes.txt", "a");
  Write("legacy.txt", "caf\xe9");
  const std::string utf8 = "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">";
  const struct {
    const char* locale;
    std::string title;
    const char* source;
    std::string page;
  } cases[] = {
      {kRussian, "\xcf\xf0\xe8", "notes.txt", utf8 + "<TITLE>\xd0\x9f\xd1\x80\xd0\xb8</TITLE></HEAD><BODY>a</BODY></HTML>"},
      {"C.UTF-8", "caf\xe9", "notes.txt", utf8 + "<TITLE>caf\xef\xbf\xbd</TITLE></HEAD><BODY>a</BODY></HTML>"},
      {"C.UTF-8", "caf\xe9", "legacy.txt", kLegacyHead + "<TITLE>caf&#65533;</TITLE></HEAD><BODY>caf\xe9</BODY></HTML>"},
      {kRussian, "\x98", "legacy.txt", kLegacyHead + "<TITLE>&#65533;</TITLE></HEAD><BODY>caf\xe9</BODY></HTML>"},
  };
  for (const auto& c : cases) {
    const std::string locale = c.locale;
    const ProgramResult result =
        Run({"-o", "-", "-t", c.title, c.source}, Prepared([locale] { setenv("LC_ALL", locale.c_str(), 1); }));
    EXPECT_EQ(result.exitCode, 0) << c.locale << "\n" << result.err;
    EXPECT_EQ(result.out, c.page) << c.locale;
  }
}

// In a folder the user may write and enter but not read, the page goes in
// though the folder cannot be flushed: a success, which -v explains. (Root
// reads every folder: another user converts there, with a copy of the
// program in the test's folder, since the build tree may be closed to
// other users.)
TEST_F(ConverterProgram, ConvertsIntoAFolderItCannotRead) {
  fs::create_directory(folder_ / "drop");
  Write("notes.txt", kNotes);
  const bool root = geteuid() == 0;
  std::string program = Program();
  if (root) {
    ASSERT_EQ(chown((folder_ / "drop").c_str(), kOtherUser, kOtherUser), 0);
    fs::permissions(folder_, fs::perms::all);
    program = (folder_ / "tessary-cli").string();
    fs::copy_file(Program(), program);
  }
  fs::permissions(folder_ / "drop", fs::perms::owner_write | fs::perms::owner_exec);
  const ProgramResult result =
      RunProgram(program, {"-v", "-o", "drop/notes.html", "notes.txt"}, folder_.string(), Prepared([root] {
                   if (root && (setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0)) _exit(90);
                 }));
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(HasLine(result.err, "The page is in place, but its folder could not be flushed to the disk: "
                                  "Permission denied"))
      << result.err;
  fs::permissions(folder_ / "drop", fs::perms::owner_all);
  EXPECT_EQ(Read("drop/notes.html"), kNotesPage);
}

// A viewer that cannot be started is reported with the system's reason and
// fails the run; the page is there all the same.
TEST_F(ConverterProgram, SaysWhenThePageCannotBeOpened) {
  Write("notes.txt", kNotes);
  const std::string nowhere = (folder_ / "no-programs").string();
  const ProgramResult result =
      Run({"--open", "notes.txt"}, Prepared([nowhere] { setenv("PATH", nowhere.c_str(), 1); }));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(Lines(result.err), std::vector<std::string>{"tessary-cli: notes.html: the system's viewer could not be "
                                                        "started: No such file or directory"});
  EXPECT_EQ(Read("notes.html"), kNotesPage);
}

}  // namespace
