#include "convert_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <regex>

#include "literal_walk.h"
#include "page_charset.h"
#include "recording_feedback.h"
#include "system_file_streams.h"
#include "temp_folder.h"

namespace {

using Calls = std::vector<std::string>;

// The elapsed time varies from run to run; its form does not.
Calls WithElapsedTimeMasked(Calls calls) {
  const std::regex elapsed("status 100% were processed in [0-9]+\\.[0-9][0-9] sec\\.");
  for (auto& call : calls) {
    if (std::regex_match(call, elapsed)) call = "status <elapsed>";
  }
  return calls;
}

struct Conversion {
  RecordingFeedback feedback;
  ConversionState state;
  ConversionEnvironment environment;
  ConversionOutcome outcome{};

  Conversion(const std::string& source, const std::string& destination, ConversionOptions options = kStartupOptions,
             const std::string& title = "") {
    feedback.request = {source, destination, options, title};
    environment.files = SystemFileStreams();
  }
  Calls Run() {
    outcome = ConvertFile(feedback, state, environment);
    return WithElapsedTimeMasked(feedback.calls);
  }
};

const Calls kConvertedCalls = {"read request", "progress 0", "status Reading file", "disable", "status <elapsed>",
                               "enable",       "ask Show dest. file?"};
const Calls kReadFailedCalls = {"read request", "progress 0", "status Reading file",
                                "error Error while reading source file", "status "};
// A source that fails once it is being read: the commands are enabled again last.
const Calls kReadFailedLaterCalls = {"read request", "progress 0", "status Reading file", "disable",
                                     "error Error while reading source file", "status ", "enable"};
// No time is shown for a page that was never written.
const Calls kWriteFailedCalls = {"read request", "progress 0", "status Reading file", "disable",
                                 "enable", "error Error while writing dest. file", "status "};

bool IsPercentage(const std::string& call) {
  return (call.starts_with("progress ") && call != "progress 0") || call.ends_with("% were proccessed");
}

TEST(ConvertFile, WritesThePageAndReportsEachStep) {
  TempFolder folder;
  const std::string source = folder.Write("notes.txt", "a < b & \"c\"\r\nline two\r\n");
  Conversion conversion(source, folder.Path("notes.html"));
  EXPECT_EQ(conversion.Run(), kConvertedCalls);
  EXPECT_EQ(conversion.outcome, ConversionOutcome::Converted);
  EXPECT_EQ(TempFolder::Read(folder.Path("notes.html")),
            "<HTML><BODY>\r\na &lt; b &amp; &quot;c&quot;<BR>\r\nline two<BR>\r\n</BODY></HTML>");
  EXPECT_EQ(conversion.state.sourcePath, source);
  EXPECT_EQ(conversion.state.destinationPath, folder.Path("notes.html"));
  EXPECT_EQ(folder.Entries(), (Calls{"notes.html", "notes.txt"}));
}

TEST(ConvertFile, FramesThePage) {
  ConversionOptions pre = kStartupOptions;
  pre.usePreTag = true;
  ConversionOptions preWithoutBr = pre;
  preWithoutBr.insertBrTags = false;
  const struct {
    std::string source;
    std::string title;
    ConversionOptions options;
    std::string page;
  } cases[] = {
      {"", "", kStartupOptions, "<HTML><BODY>\r\n</BODY></HTML>"},
      {"", "", pre, "<HTML><BODY>\r\n<PRE></PRE>\r\n</BODY></HTML>"},
      {"x<", "T", pre, "<HTML><HEAD><TITLE>T</TITLE></HEAD><BODY><PRE>x&lt;</PRE>\r\n</BODY></HTML>"},
      {"", "a<b & c", kStartupOptions, "<HTML><HEAD><TITLE>a<b & c</TITLE></HEAD><BODY></BODY></HTML>"},
      {"", " ", kStartupOptions, "<HTML><HEAD><TITLE> </TITLE></HEAD><BODY></BODY></HTML>"},
      {std::string("\0\x01\x7f", 3), "", kStartupOptions, std::string("<HTML><BODY>\r\n\0\x01\x7f</BODY></HTML>", 31)},
      // Browsers drop a line end right after <PRE>: one more keeps the text's first.
      {"\nx", "", pre, "<HTML><BODY>\r\n<PRE>\r\n<BR>\nx</PRE>\r\n</BODY></HTML>"},
      {"\r\nx", "", preWithoutBr, "<HTML><BODY>\r\n<PRE>\r\n\r\nx</PRE>\r\n</BODY></HTML>"},
      {"\rx", "T", preWithoutBr, "<HTML><HEAD><TITLE>T</TITLE></HEAD><BODY><PRE>\r\n\rx</PRE>\r\n</BODY></HTML>"},
      {"\xEF\xBB\xBF\n", "", preWithoutBr,
       "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></HEAD><BODY>\r\n"
       "<PRE>\r\n\n</PRE>\r\n</BODY></HTML>"},
      {std::string("\xFF\xFE\n\0", 4), "", preWithoutBr,
       "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></HEAD><BODY>\r\n"
       "<PRE>\r\n\n</PRE>\r\n</BODY></HTML>"},
      {"x\n", "", preWithoutBr, "<HTML><BODY>\r\n<PRE>x\n</PRE>\r\n</BODY></HTML>"},
      {" \n", "", preWithoutBr, "<HTML><BODY>\r\n<PRE> \n</PRE>\r\n</BODY></HTML>"},
      {"\n", "", kStartupOptions, "<HTML><BODY>\r\n<BR>\n</BODY></HTML>"},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    Conversion conversion(folder.Write("source.txt", c.source), folder.Path("page.html"), c.options, c.title);
    EXPECT_EQ(conversion.Run(), kConvertedCalls);
    EXPECT_EQ(TempFolder::Read(folder.Path("page.html")), c.page) << "title " << c.title;
  }
  EXPECT_EQ(std::string("<HTML><BODY>\r\n</BODY></HTML>").size(), 28u);
}

// A host learns what the page declared, and a legacy text follows the
// host's charset; nothing is left from the conversion before.
TEST(ConvertFile, TellsTheHostTheDeclaredCharset) {
  const struct {
    std::string source, title, legacyCharset, declared;
  } cases[] = {
      {"plain", "", "", ""},
      {"plain", "Caf\xC3\xA9", "", "UTF-8"},
      {"caf\xC3\xA9", "", "windows-1251", "UTF-8"},
      {"caf\xE9", "", "", "windows-1252"},
      {"caf\xE9", "", "windows-1251", "windows-1251"},
      {"caf\xE9", "", "BIG5", "Big5"},
  };
  TempFolder folder;
  ConversionState state;
  state.declaredCharset = "left over";
  for (const auto& c : cases) {
    RecordingFeedback feedback;
    feedback.request = {folder.Write("source.txt", c.source), folder.Path("page.html"), kStartupOptions, c.title};
    ConversionEnvironment environment;
    environment.files = SystemFileStreams();
    environment.legacyCharset = c.legacyCharset;
    EXPECT_EQ(ConvertFile(feedback, state, environment), ConversionOutcome::Converted);
    EXPECT_EQ(state.declaredCharset, c.declared) << c.source << " with " << c.legacyCharset;
    if (!c.declared.empty()) {
      EXPECT_TRUE(TempFolder::Read(folder.Path("page.html")).starts_with("<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=" + c.declared + "\">"));
    }
  }
  RecordingFeedback unreadable;
  unreadable.request = {folder.Path("missing.txt"), folder.Path("page.html"), kStartupOptions, ""};
  ConversionEnvironment environment;
  environment.files = SystemFileStreams();
  EXPECT_EQ(ConvertFile(unreadable, state, environment), ConversionOutcome::ReadFailed);
  EXPECT_EQ(state.declaredCharset, "");
}

std::string Meta(const std::string& charset) {
  return "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset + "\"></HEAD><BODY>\r\n";
}

// A text neither ASCII nor UTF-8 is declared in the charset the host names,
// else in the one its bytes tell, else in the system's; its bytes are kept.
// A few stray bytes in UTF-8 leave it UTF-8.
TEST(ConvertFile, DeclaresTheCharsetOfTheText) {
  const std::filesystem::path texts = TESSARY_LEGACY_TEXTS;
  const std::string russian = TempFolder::Read((texts / "russian-windows-1251.txt").string());
  std::string nearlyUtf8 = TempFolder::Read((texts / "french-windows-1252.utf8").string());
  nearlyUtf8.insert(nearlyUtf8.size() / 2, "\xE9");
  const struct {
    std::string text, legacyCharset, charset;
  } cases[] = {
      {russian, "", "windows-1251"},
      {russian, "koi8-r", "KOI8-R"},
      {russian, "LATIN1", "windows-1252"},
      {"Un caf\xE9 cr\xE8me.", "", SystemLegacyCharset()},
      {"Un caf\xE9 cr\xE8me.", "iso-8859-15", "ISO-8859-15"},
      {nearlyUtf8, "", "UTF-8"},
      {nearlyUtf8, "cp1251", "UTF-8"},
  };
  ConversionOptions keepAll{};
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.charset + " / " + c.legacyCharset);
    Conversion conversion(folder.Write("source.txt", c.text), folder.Path("page.html"), keepAll);
    conversion.environment.legacyCharset = c.legacyCharset;
    conversion.Run();
    EXPECT_EQ(conversion.outcome, ConversionOutcome::Converted);
    EXPECT_TRUE(TempFolder::Read(folder.Path("page.html")) == Meta(c.charset) + c.text + "</BODY></HTML>");
  }
}

// Many pieces, with special bytes and line ends on their edges: the body and
// every report are those of one walk over the whole text.
TEST(ConvertFile, StreamsTheTextAsOneWalkOverIt) {
  std::mt19937 random(7);
  const std::string alphabet = "ab \"<>&\r\n";
  std::string text(3 * 65536 + 1000, 'x');
  for (char& c : text) c = alphabet[random() % alphabet.size()];
  for (const std::size_t edge : {65536u, 2 * 65536u}) {
    text[edge - 1] = '\r';
    text[edge] = '\n';
  }
  ConversionOptions options = kStartupOptions;
  options.replaceSpaces = true;

  RecordingFeedback walk;
  std::string body = text;
  LiteralWalk(body, options, walk);
  Calls expected = {"read request", "progress 0", "status Reading file", "disable"};
  expected.insert(expected.end(), walk.calls.begin(), walk.calls.end());
  expected.insert(expected.end(), {"status <elapsed>", "enable", "ask Show dest. file?"});

  TempFolder folder;
  Conversion conversion(folder.Write("big.txt", text), folder.Path("big.html"), options);
  EXPECT_EQ(conversion.Run(), expected);
  EXPECT_EQ(TempFolder::Read(folder.Path("big.html")), "<HTML><BODY>\r\n" + body + "</BODY></HTML>");
}

// A UTF-16 text reads as its UTF-8 form does, a surrogate pair split
// between two pieces included.
TEST(ConvertFile, DecodesUtf16AcrossPieces) {
  std::string utf8 = "\xEF\xBB\xBF";
  std::string utf16le = "\xFF\xFE";
  std::string utf16be = "\xFE\xFF";
  auto add = [&](const std::string& asUtf8, std::u16string units) {
    utf8 += asUtf8;
    for (const char16_t unit : units) {
      utf16le += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
      utf16be += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
    }
  };
  for (int k = 0; k < 32767; ++k) add(k % 50 == 0 ? "<\r\n" : "a", k % 50 == 0 ? u"<\r\n" : u"a");
  add("\xF0\x9F\x98\x80", u"\U0001F600");  // the pair straddles the first 64 KiB
  for (int k = 0; k < 40000; ++k) add("\xC3\xA9&", u"\u00e9&");

  TempFolder folder;
  std::string pages[3];
  const std::string sources[3] = {utf8, utf16le, utf16be};
  for (int k = 0; k < 3; ++k) {
    Conversion conversion(folder.Write("text.txt", sources[k]), folder.Path("text.html"));
    conversion.Run();
    EXPECT_EQ(conversion.outcome, ConversionOutcome::Converted);
    pages[k] = TempFolder::Read(folder.Path("text.html"));
  }
  EXPECT_NE(pages[0].find("a\xF0\x9F\x98\x80\xC3\xA9&amp;"), std::string::npos);
  EXPECT_EQ(pages[1], pages[0]);
  EXPECT_EQ(pages[2], pages[0]);
}

// Windows' ANSI calls stop at 260 characters; the program's files do not.
TEST(ConvertFile, ConvertsFilesWithLongPaths) {
  TempFolder folder;
  std::filesystem::path deep = folder.Root();
  while (deep.string().size() < 300) deep /= std::string(40, 'd');
  std::filesystem::create_directories(deep);
  const std::string source = (deep / "notes.txt").string();
  { std::ofstream(deep / "notes.txt", std::ios::binary) << "a<b"; }
  Conversion conversion(source, (deep / "notes.html").string());
  EXPECT_EQ(conversion.Run(), kConvertedCalls);
  {
    std::ifstream page(deep / "notes.html", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(page), {}), "<HTML><BODY>\r\na&lt;b</BODY></HTML>");
  }
  // The runtime's folder walk, which the folder's removal uses, stops at
  // the limit on Windows: taken down one by one.
  std::filesystem::remove(deep / "notes.txt");
  std::filesystem::remove(deep / "notes.html");
  for (; deep != folder.Root(); deep = deep.parent_path()) std::filesystem::remove(deep);
}

TEST(ConvertFile, ReportsAnUnreadableSourceWithoutTouchingAnything) {
  TempFolder folder;
  const std::string destination = folder.Write("page.html", "old page");
  for (const std::string& source : {folder.Path("missing.txt"), std::string(), folder.Root().string()}) {
    Conversion conversion(source, destination);
    EXPECT_EQ(conversion.Run(), kReadFailedCalls) << source;
    EXPECT_EQ(conversion.outcome, ConversionOutcome::ReadFailed);
    ASSERT_EQ(conversion.feedback.reasons.size(), 1u);
    EXPECT_NE(conversion.feedback.reasons[0], "") << "the system's reason for " << source;
  }
  EXPECT_EQ(TempFolder::Read(destination), "old page");
  EXPECT_EQ(folder.Entries(), Calls{"page.html"});
}

TEST(ConvertFile, ReportsADestinationItCannotWrite) {
  TempFolder folder;
  const std::string source = folder.Write("notes.txt", "text");
  const std::string readOnly = folder.Write("read-only.html", "old page");
  std::filesystem::permissions(readOnly, std::filesystem::perms::all & ~std::filesystem::perms::owner_write &
                                             ~std::filesystem::perms::group_write & ~std::filesystem::perms::others_write);
  std::filesystem::create_directory(folder.Root() / "folder.html");
  for (const std::string& destination : {std::string(), folder.Path("missing/notes.html"),
                                         folder.Path("folder.html"), readOnly}) {
    Conversion conversion(source, destination);
    EXPECT_EQ(conversion.Run(), kWriteFailedCalls) << destination;
    EXPECT_EQ(conversion.outcome, ConversionOutcome::WriteFailed);
  }
  EXPECT_EQ(TempFolder::Read(readOnly), "old page");
  EXPECT_EQ(folder.Entries(), (Calls{"folder.html", "notes.txt", "read-only.html"}));
}

TEST(ConvertFile, AsksBeforeReplacingTheSourceItself) {
  TempFolder folder;
  const std::string source = folder.Write("page.html", "<b>bold</b>");
  const std::string respelt = (folder.Root() / "." / "page.html").string();

  Conversion declined(source, respelt);
  EXPECT_EQ(declined.Run(), (Calls{"read request", "progress 0", "status Reading file",
                                   "ask Dest. file is the source file. Replace it?", "status "}));
  EXPECT_EQ(declined.outcome, ConversionOutcome::Declined);
  EXPECT_EQ(TempFolder::Read(source), "<b>bold</b>");
  EXPECT_EQ(folder.Entries(), Calls{"page.html"});

  Conversion accepted(source, source);
  accepted.feedback.answers["Dest. file is the source file. Replace it?"] = true;
  Calls expected = kConvertedCalls;
  expected.insert(expected.begin() + 3, "ask Dest. file is the source file. Replace it?");
  EXPECT_EQ(accepted.Run(), expected);
  EXPECT_EQ(TempFolder::Read(source), "<HTML><BODY>\r\n&lt;b&gt;bold&lt;/b&gt;</BODY></HTML>");
}

TEST(ConvertFile, OpensThePageWhenAskedTo) {
  TempFolder folder;
  Conversion conversion(folder.Write("notes.txt", ""), folder.Path("notes.html"));
  conversion.feedback.answers["Show dest. file?"] = true;
  Calls expected = kConvertedCalls;
  expected.push_back("open " + folder.Path("notes.html"));
  EXPECT_EQ(conversion.Run(), expected);
}

TEST(ConvertFile, ReportsProgressAsThePassGoes) {
  TempFolder folder;
  Conversion conversion(folder.Write("notes.txt", std::string(202, 'x')), folder.Path("notes.html"));
  Calls expected = kConvertedCalls;
  expected.insert(expected.begin() + 4, {"status 50% were proccessed", "progress 50"});
  EXPECT_EQ(conversion.Run(), expected);
}

// The time covers reading, converting and writing, and survives a wrap of the
// 32-bit counter.
TEST(ConvertFile, ShowsTheElapsedTimeOfTheWholeConversion) {
  const struct {
    std::uint32_t start, end;
    const char* shown;
  } cases[] = {
      {1000, 2234, "status 100% were processed in 1.23 sec."},
      {0xFFFFFF00u, 0x3D2u, "status 100% were processed in 1.23 sec."},
      {5, 5, "status 100% were processed in 0.00 sec."},
  };
  TempFolder folder;
  const std::string source = folder.Write("notes.txt", "text");
  for (const auto& c : cases) {
    Conversion conversion(source, folder.Path("notes.html"));
    int readings = 0;
    conversion.environment.ticks = [&] { return readings++ == 0 ? c.start : c.end; };
    conversion.Run();
    EXPECT_EQ(readings, 2);
    EXPECT_EQ(conversion.feedback.calls.at(4), c.shown);
  }
}

// An in-memory source whose readings may differ, as a file being changed does.
class ChangingSource final : public SourceStream {
 public:
  explicit ChangingSource(std::vector<std::string> readings) : readings_(std::move(readings)) {}
  bool Read(char* buffer, std::size_t size, std::size_t& got, std::string&) override {
    const std::string& text = readings_.at(reading_);
    got = std::min(size, text.size() - at_);
    std::copy_n(text.data() + at_, got, buffer);
    at_ += got;
    return true;
  }
  bool Rewind(std::string&) override {
    ++reading_;
    at_ = 0;
    return true;
  }

 private:
  std::vector<std::string> readings_;
  std::size_t reading_ = 0;
  std::size_t at_ = 0;
};

TEST(ConvertFile, RefusesASourceThatChangesWhileItIsRead) {
  const std::string text(100000, 'a');
  const struct {
    const char* name;
    std::string second;
  } cases[] = {
      {"grown", text + "b"},
      {"shrunk", text.substr(1)},
      {"emptied", ""},
  };
  TempFolder folder;
  const std::string destination = folder.Write("page.html", "old page");
  for (const auto& c : cases) {
    Conversion conversion("notes.txt", destination);
    conversion.environment.files.openSource = [&](const std::string&, std::string&) {
      return std::make_unique<ChangingSource>(std::vector<std::string>{text, c.second});
    };
    // A shrunk source is noticed at its end, after the percentages.
    Calls calls = conversion.Run();
    std::erase_if(calls, IsPercentage);
    EXPECT_EQ(calls, kReadFailedLaterCalls) << c.name;
    EXPECT_EQ(conversion.outcome, ConversionOutcome::ReadFailed);
    EXPECT_EQ(conversion.feedback.reasons, Calls{"the file changed while it was read"});
  }
  EXPECT_EQ(TempFolder::Read(destination), "old page");
  EXPECT_EQ(folder.Entries(), Calls{"page.html"});
}

// A text of four pieces is read twice: the stop is asked before each of
// the five reads of each reading.
TEST(ConvertFile, StopsWhenTheHostAsksAndLeavesTheDestination) {
  TempFolder folder;
  const std::string source = folder.Write("notes.txt", std::string(200000, 'a'));
  const std::string destination = folder.Write("notes.html", "old page");
  for (const unsigned stopAfter : {0u, 2u, 4u, 5u, 7u, 9u}) {
    Conversion conversion(source, destination);
    conversion.feedback.stopAfter = stopAfter;
    Calls calls = conversion.Run();
    std::erase_if(calls, IsPercentage);
    EXPECT_EQ(calls, (Calls{"read request", "progress 0", "status Reading file", "disable", "status Conversion stopped",
                            "enable"}))
        << "stopped after " << stopAfter;
    EXPECT_EQ(conversion.outcome, ConversionOutcome::Stopped);
    EXPECT_EQ(conversion.feedback.stopQuestions, stopAfter + 1);
  }
  EXPECT_TRUE(TempFolder::Read(destination) == "old page");  // a failure would print the page
  EXPECT_EQ(folder.Entries(), (Calls{"notes.html", "notes.txt"}));
  Conversion unstopped(source, destination);
  unstopped.Run();
  EXPECT_EQ(unstopped.outcome, ConversionOutcome::Converted);
  EXPECT_EQ(unstopped.feedback.stopQuestions, 10u);
}

// A page that takes limit bytes, then fails as a full disk does.
class FillingPage final : public PageStream {
 public:
  FillingPage(std::size_t limit, bool& committed) : limit_(limit), committed_(committed) {}
  bool Write(const char*, std::size_t size, std::string& reason) override {
    written_ += size;
    if (written_ <= limit_) return true;
    reason = "No space left on device";
    return false;
  }
  bool Commit(std::string&) override { return committed_ = true; }

 private:
  std::size_t limit_;
  std::size_t written_ = 0;
  bool& committed_;
};

TEST(ConvertFile, StopsAtAFailedWrite) {
  TempFolder folder;
  const std::string source = folder.Write("notes.txt", std::string(1 << 20, 'a'));
  const struct {
    const char* name;
    std::size_t limit;
    std::size_t mostPercentages;  // reports made before the failure
  } cases[] = {
      {"header", 0, 0},
      {"body", 200000, 2 * 25},  // noticed after the piece it fell in
      {"footer", (1 << 20) + 14, 2 * 99},
  };
  for (const auto& c : cases) {
    Conversion conversion(source, folder.Path("notes.html"));
    bool committed = false;
    conversion.environment.files.openPage = [&](const std::string&, std::string&) {
      return std::make_unique<FillingPage>(c.limit, committed);
    };
    Calls calls = conversion.Run();
    const std::size_t percentages = std::erase_if(calls, IsPercentage);
    EXPECT_EQ(calls, kWriteFailedCalls) << c.name;
    EXPECT_LE(percentages, c.mostPercentages) << c.name;
    EXPECT_EQ(conversion.feedback.reasons, Calls{"No space left on device"});
    EXPECT_FALSE(committed);
  }
}

// A source that cannot be read through, and one whose memory runs out.
class BrokenSource final : public SourceStream {
 public:
  explicit BrokenSource(bool outOfMemory) : outOfMemory_(outOfMemory) {}
  bool Read(char*, std::size_t, std::size_t& got, std::string& reason) override {
    got = 0;
    if (outOfMemory_) throw std::bad_alloc();
    reason = "Input/output error";
    return false;
  }
  bool Rewind(std::string&) override { return true; }

 private:
  bool outOfMemory_;
};

TEST(ConvertFile, ReportsFailuresWhileReadingWithTheCommandsEnabledAgain) {
  TempFolder folder;
  for (const bool outOfMemory : {false, true}) {
    Conversion conversion("notes.txt", folder.Path("notes.html"));
    conversion.environment.files.openSource = [&](const std::string&, std::string&) {
      return std::make_unique<BrokenSource>(outOfMemory);
    };
    Calls expected = kReadFailedLaterCalls;
    if (outOfMemory) expected[4] = "error Not enough memory to convert source file";
    EXPECT_EQ(conversion.Run(), expected);
    EXPECT_EQ(conversion.outcome, outOfMemory ? ConversionOutcome::OutOfMemory : ConversionOutcome::ReadFailed);
    EXPECT_EQ(conversion.feedback.reasons, Calls{outOfMemory ? "" : "Input/output error"});
    EXPECT_EQ(folder.Entries(), Calls{});
  }
}

}  // namespace
