#include "convert_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "conversion_fixture.h"
#include "literal_walk.h"
#include "open_handles.h"
#include "page_body.h"
#include "page_charset.h"
#include "same_bytes.h"
#include "temp_folder.h"

namespace {

TEST(ConvertFile, WritesThePageAndReportsEachStep) {
  TempFolder folder;
  const std::string source = folder.Write("notes.txt", "a < b & \"c\"\r\nline two\r\n");
  Conversion conversion(source, folder.Path("notes.html"));
  EXPECT_EQ(conversion.Run(), kConvertedCalls);
  EXPECT_EQ(conversion.outcome, ConversionOutcome::Converted);
  EXPECT_EQ(TempFolder::Read(folder.Path("notes.html")),
            "<HTML><BODY>\r\na &lt; b &amp; &quot;c&quot;<BR>\r\nline two<BR>\r\n</BODY></HTML>");
  EXPECT_EQ(conversion.state.request.sourcePath, source);
  EXPECT_EQ(conversion.state.request.destinationPath, folder.Path("notes.html"));
  EXPECT_EQ(folder.Entries(), (Calls{"notes.html", "notes.txt"}));
}

// A title changes more than the head: without one, a CRLF follows <BODY>, and with one the text
// follows directly. A title of a single space counts as a title, and the title's text goes in
// unescaped, as "a<b & c" shows.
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
    // Even an empty source goes through the full sequence of calls, and these texts are too short
    // for a percentage to be reported. Every case writes over the page of the case before, so a
    // leftover byte would show in the comparison below.
    EXPECT_EQ(conversion.Run(), kConvertedCalls);
    EXPECT_EQ(TempFolder::Read(folder.Path("page.html")), c.page) << "title " << c.title;
  }
  // This backs the explicit length 31 in the case with control bytes: 14 bytes up to the CRLF, 14
  // for the closing tags, and 3 of text. The length has to be given because the text starts with a
  // NUL, which would end a plain literal.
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
  // One state serves all the cases, so a charset that is not reset would leak into the next one.
  // The first case declares nothing and so shows that the value planted below is cleared.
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
    // A page that declares no charset is checked through the state alone. For the others just the
    // start is compared, since a title may follow the META tag.
    if (!c.declared.empty()) {
      EXPECT_TRUE(TempFolder::Read(folder.Path("page.html")).starts_with("<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=" + c.declared + "\">"));
    }
  }
  // The state still holds "Big5" from the last case. A source that cannot be opened must clear it
  // too, or the host would take an old charset for that of this conversion.
  RecordingFeedback unreadable;
  unreadable.request = {folder.Path("missing.txt"), folder.Path("page.html"), kStartupOptions, ""};
  ConversionEnvironment environment;
  environment.files = SystemFileStreams();
  EXPECT_EQ(ConvertFile(unreadable, state, environment), ConversionOutcome::ReadFailed);
  EXPECT_EQ(state.declaredCharset, "");
}

// Gives the start of an untitled page that declares a charset, up to and including the CRLF after
// <BODY>, so that a test can append the body and the closing tags.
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
  // One lone 0xE9 byte in the middle makes the text invalid as strict UTF-8. The last two cases
  // expect it to be declared UTF-8 all the same, even when the host names cp1251.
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
  // With every option off the body is the source text byte for byte. The comparison below can
  // therefore append c.text as it is, which would fail if quotes or line ends were rewritten.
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
// every report are those of one walk over the whole text, read once or twice.
TEST(ConvertFile, StreamsTheTextAsOneWalkOverIt) {
  // The fixed seed gives the same text on every run and platform, so a failure can be repeated.
  std::mt19937 random(7);
  const std::string alphabet = "ab \"<>&\r\n";
  // This makes 197608 bytes: three full pieces of 65536 and a last one of 1000.
  std::string text(3 * 65536 + 1000, 'x');
  for (char& c : text) c = alphabet[random() % alphabet.size()];
  // Puts a CR in the last byte of one piece and its LF in the first byte of the next. A converter
  // that treated each piece on its own would see two line ends here and write two <BR> tags.
  for (const std::size_t edge : {65536u, 2 * 65536u}) {
    text[edge - 1] = '\r';
    text[edge] = '\n';
  }
  ConversionOptions options = kStartupOptions;
  options.replaceSpaces = true;

  RecordingFeedback walk;
  std::string body = text;
  // The walk converts body in place and records its progress reports in walk, so one call gives
  // both the expected body and the middle of the expected call list.
  LiteralWalk(body, options, walk);
  Calls expected = {"read request", "progress 0", "status Reading file", "disable"};
  expected.insert(expected.end(), walk.calls.begin(), walk.calls.end());
  expected.insert(expected.end(), {"status <elapsed>", "enable", "ask Show dest. file?"});

  TempFolder folder;
  // Both ways must give the same calls. When the page is a stream the source is read twice, and
  // the second reading must not add a second set of percentages.
  for (const bool streamed : {false, true}) {
    Conversion conversion(folder.Write("big.txt", text), folder.Path("big.html"), options);
    if (streamed) conversion.StreamThePage();
    EXPECT_EQ(conversion.Run(), expected) << "streamed " << streamed;
    EXPECT_TRUE(SameBytes(TempFolder::Read(folder.Path("big.html")), "<HTML><BODY>\r\n" + body + "</BODY></HTML>"));
  }
}

// A UTF-16 text reads as its UTF-8 form does, a surrogate pair split
// between two pieces included, and Chinese, whose UTF-8 form is half as
// long again as its UTF-16 pieces.
TEST(ConvertFile, DecodesUtf16AcrossPieces) {
  std::string utf8 = "\xEF\xBB\xBF";
  std::string utf16le = "\xFF\xFE";
  std::string utf16be = "\xFE\xFF";
  // Adds the same characters to all three texts, so that they differ in encoding alone. For U+4E2D
  // the little-endian text gets 2D 4E and the big-endian one 4E 2D. A surrogate pair is two units
  // here, each with its own byte order.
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
  // These take 140000 bytes in UTF-16, enough to fill at least one 64 KiB piece completely. Such a
  // piece has 32768 units and becomes 98304 bytes of UTF-8, so a buffer of the piece's own size
  // could not hold the result.
  for (int k = 0; k < 70000; ++k) add("\xE4\xB8\xAD", u"\u4E2D");

  TempFolder folder;
  std::string pages[3];
  const std::string sources[3] = {utf8, utf16le, utf16be};
  for (int k = 0; k < 3; ++k) {
    Conversion conversion(folder.Write("text.txt", sources[k]), folder.Path("text.html"));
    conversion.Run();
    EXPECT_EQ(conversion.outcome, ConversionOutcome::Converted);
    pages[k] = TempFolder::Read(folder.Path("text.html"));
  }
  // Comparing the pages with each other would miss a mistake common to all three. This checks the
  // UTF-8 page itself: the four-byte character is whole, between the last "a" and the first
  // escaped ampersand.
  EXPECT_NE(pages[0].find("a\xF0\x9F\x98\x80\xC3\xA9&amp;"), std::string::npos);
  EXPECT_TRUE(SameBytes(pages[1], pages[0]));
  EXPECT_TRUE(SameBytes(pages[2], pages[0]));
}

// What is left when a UTF-16 text ends, an odd byte or a high surrogate
// without its partner, becomes U+FFFD: the end of a text, not a change.
TEST(ConvertFile, EndsAUtf16TextWithWhatIsLeftReplaced) {
  // The lengths are explicit because the sources contain NUL bytes. In the third, big-endian case
  // a high surrogate D8 3D is followed by an odd byte, and each of the two leftovers gets its own
  // U+FFFD, written EF BF BD.
  const struct {
    std::string source;
    std::string body;
  } cases[] = {
      {std::string("\xFF\xFE" "a\0" "b", 5), "a\xEF\xBF\xBD"},
      {std::string("\xFF\xFE" "a\0" "\x3D\xD8", 6), "a\xEF\xBF\xBD"},
      {std::string("\xFE\xFF" "\0a" "\xD8\x3D" "b", 7), "a\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    Conversion conversion(folder.Write("text.txt", c.source), folder.Path("text.html"));
    // The calls are those of a normal conversion: an incomplete end must not be taken for a file
    // that changed while it was read, which would end in a read error.
    EXPECT_EQ(conversion.Run(), kConvertedCalls) << testing::PrintToString(c.source);
    EXPECT_EQ(TempFolder::Read(folder.Path("text.html")),
              "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></HEAD><BODY>\r\n" +
                  c.body + "</BODY></HTML>");
  }
}

// Windows' ANSI calls stop at 260 characters; the program's files do not.
TEST(ConvertFile, ConvertsFilesWithLongPaths) {
  TempFolder folder;
  // The path grows by folder names of 40 characters, so each name is of ordinary length and just
  // the whole path is long, at least 300 characters before the file name is added.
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
  // Goes from the deepest folder upwards, because remove takes a folder only when it is empty. It
  // stops at the root, which belongs to TempFolder.
  for (; deep != folder.Root(); deep = deep.parent_path()) std::filesystem::remove(deep);
}

TEST(ConvertFile, ReportsAnUnreadableSourceWithoutTouchingAnything) {
  TempFolder folder;
  const std::string destination = folder.Write("page.html", "old page");
  // A missing file, an empty name and a folder must all fail in the same way. On some systems a
  // folder can be opened and fails only when read, yet the expected calls hold no "disable", so
  // the failure has to be found before the commands are disabled.
  for (const std::string& source : {folder.Path("missing.txt"), std::string(), folder.Root().string()}) {
    Conversion conversion(source, destination);
    EXPECT_EQ(conversion.Run(), kReadFailedCalls) << source;
    EXPECT_EQ(conversion.outcome, ConversionOutcome::ReadFailed);
    // An assertion that ends the test, since the next line reads the first reason and there would
    // be none in an empty list.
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
  // Four kinds of destination: no name, a folder that does not exist, a name taken by a folder,
  // and a file without write permission. The last matters most, because a page put in place by
  // renaming could replace a read-only file without ever opening it for writing.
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
  // The path differs as text but leads to the same file, as joining paths does not drop the "."
  // part. Comparing the two strings would miss that the source is about to be replaced.
  const std::string respelt = (folder.Root() / "." / "page.html").string();

  // No answer is set, which counts as a refusal. The question comes before "disable", so a
  // declined conversion has no commands to enable again.
  Conversion declined(source, respelt);
  EXPECT_EQ(declined.Run(), (Calls{"read request", "progress 0", "status Reading file",
                                   "ask Dest. file is the source file. Replace it?", "status "}));
  EXPECT_EQ(declined.outcome, ConversionOutcome::Declined);
  EXPECT_EQ(TempFolder::Read(source), "<b>bold</b>");
  EXPECT_EQ(folder.Entries(), Calls{"page.html"});

  Conversion accepted(source, source);
  accepted.feedback.answers["Dest. file is the source file. Replace it?"] = true;
  Calls expected = kConvertedCalls;
  // Position 3 is that of "disable" in the shared list, so the question lands just after "status
  // Reading file".
  expected.insert(expected.begin() + 3, "ask Dest. file is the source file. Replace it?");
  EXPECT_EQ(accepted.Run(), expected);
  EXPECT_EQ(TempFolder::Read(source), "<HTML><BODY>\r\n&lt;b&gt;bold&lt;/b&gt;</BODY></HTML>");
}

TEST(ConvertFile, OpensThePageWhenAskedTo) {
  TempFolder folder;
  Conversion conversion(folder.Write("notes.txt", ""), folder.Path("notes.html"));
  conversion.feedback.answers["Show dest. file?"] = true;
  Calls expected = kConvertedCalls;
  // The page is opened as the very last step, after the commands are enabled and the question is
  // answered with yes.
  expected.push_back("open " + folder.Path("notes.html"));
  EXPECT_EQ(conversion.Run(), expected);
}

TEST(ConvertFile, ReportsProgressAsThePassGoes) {
  TempFolder folder;
  Conversion conversion(folder.Write("notes.txt", std::string(202, 'x')), folder.Path("notes.html"));
  Calls expected = kConvertedCalls;
  // Each percentage is reported as a pair of calls, status and then progress, between "disable" at
  // position 3 and the elapsed time. Tests that count percentages rely on this pairing.
  expected.insert(expected.begin() + 4, {"status 50% were proccessed", "progress 50"});
  EXPECT_EQ(conversion.Run(), expected);
}

// The time covers reading, converting and writing, and survives a wrap of the
// 32-bit counter.
TEST(ConvertFile, ShowsTheElapsedTimeOfTheWholeConversion) {
  // The first two cases both last 1234 ms. In the second the counter wraps: in 32-bit unsigned
  // arithmetic 0x3D2 - 0xFFFFFF00 is 0x4D2, again 1234, where a signed or wider subtraction would
  // give nonsense.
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
    // The first reading gives the start and any later one the end. The count is checked
    // afterwards, because a clock read more than twice could mean that the time covers just part
    // of the work.
    conversion.environment.ticks = [&] { return readings++ == 0 ? c.start : c.end; };
    conversion.Run();
    EXPECT_EQ(readings, 2);
    // Looks at the recorded calls themselves, since the list that Run returns has the elapsed time
    // masked. Position 4 follows "disable".
    EXPECT_EQ(conversion.feedback.calls.at(4), c.shown);
  }
}

// An in-memory source whose bytes change, as a file being written does:
// at the rewind before a second reading, or once the first piece has been
// read. Its identity has the size of its bytes, and a new time once they
// changed when told to.
class ChangingSource final : public SourceStream {
 public:
  ChangingSource(std::string first, std::string second, bool atRewind, bool newIdentity)
      : texts_{std::move(first), std::move(second)}, atRewind_(atRewind), newIdentity_(newIdentity) {}
  bool Read(char* buffer, std::size_t size, std::size_t& got, std::string&) override {
    // The counter is tested before it is raised, so the first Read still sees the old text and the
    // second one switches to the new. When the change belongs to the rewind, reads are not counted
    // at all.
    if (!atRewind_ && reads_++ == 1) changed_ = true;
    const std::string& text = texts_[changed_];
    // The position can lie beyond the end once a shorter text has taken over: after 65536 bytes of
    // the first text, an emptied one has size 0. Without the test the unsigned subtraction would
    // wrap and the copy would run past the text. Returning true with got 0 means the end.
    got = at_ < text.size() ? std::min(size, text.size() - at_) : 0;
    std::copy_n(text.data() + at_, got, buffer);
    at_ += got;
    return true;
  }
  bool Rewind(std::string&) override {
    if (atRewind_) changed_ = true;
    at_ = 0;
    return true;
  }
  bool Identify(SourceIdentity& identity, std::string&) override {
    // The time moves from 3 to 5 only for a changed source that was told to show it. The other
    // cases must be noticed by their size or their bytes.
    const std::int64_t modified = changed_ && newIdentity_ ? 5 : 3;
    identity = {.device = 1, .file = 2, .size = texts_[changed_].size(), .modified = modified, .changed = 4};
    return true;
  }

 private:
  std::string texts_[2];
  bool atRewind_, newIdentity_;
  bool changed_ = false;
  std::size_t reads_ = 0, at_ = 0;
};

// Read twice, a source that changes between the readings is told by what
// the second reading finds, or where that matches by the source's
// identity; read once, by the identity after the reading, and so when it
// changes at the rewind of a page begun again in the same reading (a text
// that turns UTF-8 in its second piece).
TEST(ConvertFile, RefusesASourceThatChangesWhileItIsRead) {
  const std::string ascii(100000, 'a');
  const std::string turnsUtf8 = std::string(70000, 'a') + "\xC3\xA9" + std::string(30000, 'b');
  TempFolder folder;
  const std::string destination = folder.Write("page.html", "old page");
  for (const std::string& text : {ascii, turnsUtf8}) {
    const struct {
      const char* name;
      std::string second;
      bool newIdentity;
    } cases[] = {
        {"grown", text + "b", false},
        {"shrunk", text.substr(1), false},
        {"emptied", "", false},
        {"same size, new bytes", std::string(text.size(), '\xe9'), true},
    };
    const bool begunAgain = &text == &turnsUtf8;
    for (const bool streamed : {true, false}) {
      for (const auto& c : cases) {
        Conversion conversion("notes.txt", destination);
        if (streamed) conversion.StreamThePage();
        conversion.environment.files.openSource = [&](const std::string&, std::string&) {
          return std::make_unique<ChangingSource>(text, c.second, streamed || begunAgain, c.newIdentity);
        };
        // A shrunk source is noticed at its end, after the percentages.
        Calls calls = conversion.Run();
        std::erase_if(calls, IsPercentage);
        EXPECT_EQ(calls, kReadFailedLaterCalls) << c.name << ", streamed " << streamed << ", begun again " << begunAgain;
        EXPECT_EQ(conversion.outcome, ConversionOutcome::ReadFailed);
        EXPECT_EQ(conversion.feedback.reasons, Calls{"the file changed while it was read"});
      }
    }
  }
  EXPECT_EQ(TempFolder::Read(destination), "old page");
  EXPECT_EQ(folder.Entries(), Calls{"page.html"});
}

// The system's file, which cannot go back to its start.
class UnrewindableSource final : public SourceStream {
 public:
  explicit UnrewindableSource(std::unique_ptr<SourceStream> file) : file_(std::move(file)) {}
  bool Read(char* buffer, std::size_t size, std::size_t& got, std::string& reason) override {
    return file_->Read(buffer, size, got, reason);
  }
  bool Rewind(std::string& reason) override {
    reason = "Illegal seek";
    return false;
  }
  bool Identify(SourceIdentity& identity, std::string& reason) override { return file_->Identify(identity, reason); }

 private:
  std::unique_ptr<SourceStream> file_;
};

// A text read twice, and one begun again in the same reading, fail where
// the source cannot be rewound; one read once needs no rewind.
TEST(ConvertFile, ReportsASourceThatCannotBeRewound) {
  const struct {
    const char* name;
    std::string text;
    bool rewound;
  } cases[] = {
      {"ASCII", std::string(100000, 'a'), false},
      {"UTF-8 after a piece of ASCII", std::string(70000, 'a') + "\xC3\xA9", true},
      {"legacy", "caf\xE9", true},
      {"UTF-16", std::string("\xFF\xFE" "a\0", 4), true},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string source = folder.Write("notes.txt", c.text);
    const std::string destination = folder.Write("notes.html", "old page");
    Conversion conversion(source, destination);
    conversion.environment.files.openSource = [](const std::string& path, std::string& reason) {
      return std::make_unique<UnrewindableSource>(SystemFileStreams().openSource(path, reason));
    };
    Calls calls = conversion.Run();
    std::erase_if(calls, IsPercentage);
    if (!c.rewound) {
      EXPECT_EQ(conversion.outcome, ConversionOutcome::Converted) << c.name;
      continue;
    }
    EXPECT_EQ(calls, kReadFailedLaterCalls) << c.name;
    EXPECT_EQ(conversion.feedback.reasons, Calls{"Illegal seek"}) << c.name;
    EXPECT_EQ(TempFolder::Read(destination), "old page") << c.name;
    EXPECT_EQ(folder.Entries(), (Calls{"notes.html", "notes.txt"})) << c.name;
  }
}

// The system's file, rewritten with as many bytes once its first piece has
// been read: its modification time tells.
class RewrittenWhileRead final : public SourceStream {
 public:
  RewrittenWhileRead(std::unique_ptr<SourceStream> file, std::string path)
      : file_(std::move(file)), path_(std::move(path)) {}
  bool Read(char* buffer, std::size_t size, std::size_t& got, std::string& reason) override {
    // The real read comes first, so the caller gets the old bytes of the first piece and the
    // rewrite happens behind its back.
    if (!file_->Read(buffer, size, got, reason)) return false;
    if (reads_++ == 0) {
      const auto modified = std::filesystem::last_write_time(path_);
      // Opening for both input and output keeps the existing content, so "A text" becomes "B text"
      // with its 6 bytes. The temporary stream closes at the end of this statement, before the
      // time is set below. Otherwise its late write could put the system's own time back.
      std::fstream(path_, std::ios::in | std::ios::out | std::ios::binary) << "B";
      // A clock coarser than the rewrite could give the same time.
      std::filesystem::last_write_time(path_, modified + std::chrono::seconds(1));
    }
    return true;
  }
  bool Rewind(std::string& reason) override { return file_->Rewind(reason); }
  bool Identify(SourceIdentity& identity, std::string& reason) override { return file_->Identify(identity, reason); }

 private:
  std::unique_ptr<SourceStream> file_;
  std::string path_;
  int reads_ = 0;
};

TEST(ConvertFile, RefusesAFileRewrittenToItsOwnSizeWhileItIsRead) {
  for (const bool streamed : {false, true}) {
    TempFolder folder;
    const std::string source = folder.Write("notes.txt", "A text");
    const std::string destination = folder.Write("notes.html", "old page");
    Conversion conversion(source, destination);
    if (streamed) conversion.StreamThePage();
    conversion.environment.files.openSource = [&](const std::string& path, std::string& reason) {
      return std::make_unique<RewrittenWhileRead>(SystemFileStreams().openSource(path, reason), path);
    };
    EXPECT_EQ(conversion.Run(), kReadFailedLaterCalls) << "streamed " << streamed;
    EXPECT_EQ(conversion.feedback.reasons, Calls{"the file changed while it was read"});
    // Shows that the rewrite really happened. Without it the refusal could have some other cause.
    EXPECT_EQ(TempFolder::Read(source), "B text");
    EXPECT_EQ(TempFolder::Read(destination), "old page");
    EXPECT_EQ(folder.Entries(), (Calls{"notes.html", "notes.txt"}));
  }
}

// A text of four pieces is read once, or where the page is a stream twice:
// the stop is asked before each of the five reads of each reading, and once
// more before the page takes the destination's place.
TEST(ConvertFile, StopsWhenTheHostAsksAndLeavesTheDestination) {
  TempFolder folder;
  const std::string source = folder.Write("notes.txt", std::string(200000, 'a'));
  for (const bool streamed : {false, true}) {
    const std::string destination = folder.Write("notes.html", "old page");
    const unsigned questions = streamed ? 10 : 5;
    std::vector<unsigned> stops;
    for (unsigned stopAfter = 0; stopAfter < questions; stopAfter += 2) stops.push_back(stopAfter);
    // The last question: the page is whole, and still does not take the place.
    stops.push_back(questions);
    for (const unsigned stopAfter : stops) {
      Conversion conversion(source, destination);
      if (streamed) conversion.StreamThePage();
      conversion.feedback.stopAfter = stopAfter;
      Calls calls = conversion.Run();
      std::erase_if(calls, IsPercentage);
      EXPECT_EQ(calls, (Calls{"read request", "progress 0", "status Reading file", "disable",
                              "status Conversion stopped", "enable"}))
          << "stopped after " << stopAfter << ", streamed " << streamed;
      EXPECT_EQ(conversion.outcome, ConversionOutcome::Stopped);
      EXPECT_EQ(conversion.feedback.stopQuestions, stopAfter + 1);
    }
    EXPECT_TRUE(TempFolder::Read(destination) == "old page");  // a failure would print the page
    EXPECT_EQ(folder.Entries(), (Calls{"notes.html", "notes.txt"}));
    Conversion unstopped(source, destination);
    if (streamed) unstopped.StreamThePage();
    unstopped.Run();
    EXPECT_EQ(unstopped.outcome, ConversionOutcome::Converted);
    EXPECT_EQ(unstopped.feedback.stopQuestions, questions + 1);
  }
}

// A page that takes limit bytes, then fails as a full disk does.
class FillingPage final : public PageStream {
 public:
  // The flag belongs to the test and is held by reference, because the page itself is gone by the
  // time the test looks at it.
  FillingPage(std::size_t limit, bool& committed) : limit_(limit), committed_(committed) {}
  bool Write(const char*, std::size_t size, std::string& reason) override {
    // Refused bytes are counted too, so once the limit is passed every later write fails as well,
    // as on a disk that stays full.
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
  // Long enough for the writer thread: 8 MiB.
  const std::string source = folder.Write("notes.txt", std::string(PageBody::kThreadFrom, 'a'));
  const struct {
    const char* name;
    std::size_t limit;
    std::size_t mostPercentages[2];  // reports made before the failure, without and with the writer thread
  } cases[] = {
      {"header", 0, {0, 0}},
      // Noticed when the batch of 1 MiB it fell in is written or, on the
      // thread, when the next one is handed over.
      {"body", 200000, {2 * 12, 2 * 25}},
      {"footer", PageBody::kThreadFrom + 14, {2 * 99, 2 * 99}},
  };
  for (const bool thread : {false, true}) {
    for (const auto& c : cases) {
      Conversion conversion(source, folder.Path("notes.html"));
      conversion.environment.pageWriterThread = thread;
      bool committed = false;
      conversion.environment.files.openPage = [&](const std::string&, std::string&) {
        return std::make_unique<FillingPage>(c.limit, committed);
      };
      Calls calls = conversion.Run();
      const std::size_t percentages = std::erase_if(calls, IsPercentage);
      EXPECT_EQ(calls, kWriteFailedCalls) << c.name << ", thread " << thread;
      EXPECT_LE(percentages, c.mostPercentages[thread]) << c.name << ", thread " << thread;
      EXPECT_EQ(conversion.feedback.reasons, Calls{"No space left on device"});
      EXPECT_FALSE(committed);
    }
  }
}

// A source that cannot be read through, one whose memory runs out, and one
// that fails as nothing was made to foresee.
enum class Breakage { ReadError, OutOfMemory, Unforeseen };

class BrokenSource final : public SourceStream {
 public:
  explicit BrokenSource(Breakage breakage) : breakage_(breakage) {}
  bool Read(char*, std::size_t, std::size_t& got, std::string& reason) override {
    // Set before anything is thrown, so the caller's count is defined on every way out.
    got = 0;
    if (breakage_ == Breakage::OutOfMemory) throw std::bad_alloc();
    if (breakage_ == Breakage::Unforeseen) throw std::runtime_error("the unforeseen");
    reason = "Input/output error";
    return false;
  }
  bool Rewind(std::string&) override { return true; }
  bool Identify(SourceIdentity& identity, std::string&) override {
    // The same empty identity each time, so the failure cannot be mistaken for a source that
    // changed.
    identity = {};
    return true;
  }

 private:
  Breakage breakage_;
};

// Whatever ends it, the conversion ends cleanly: the page begun is gone.
TEST(ConvertFile, ReportsFailuresWhileReadingWithTheCommandsEnabledAgain) {
  const struct {
    Breakage breakage;
    const char* error;
    ConversionOutcome outcome;
    const char* reason;
  } cases[] = {
      {Breakage::ReadError, "error Error while reading source file", ConversionOutcome::ReadFailed,
       "Input/output error"},
      {Breakage::OutOfMemory, "error Not enough memory to convert source file", ConversionOutcome::OutOfMemory, ""},
      {Breakage::Unforeseen, "error Unexpected error while converting source file", ConversionOutcome::Failed,
       "the unforeseen"},
  };
  TempFolder folder;
  const std::string destination = folder.Write("notes.html", "old page");
  for (const auto& c : cases) {
    Conversion conversion("notes.txt", destination);
    conversion.environment.files.openSource = [&](const std::string&, std::string&) {
      return std::make_unique<BrokenSource>(c.breakage);
    };
    Calls expected = kReadFailedLaterCalls;
    // Position 4 holds the error. All else stays as for a read error, so whatever was thrown, the
    // status is cleared and the commands are enabled again last.
    expected[4] = c.error;
    EXPECT_EQ(conversion.Run(), expected);
    EXPECT_EQ(conversion.outcome, c.outcome);
    EXPECT_EQ(conversion.feedback.reasons, Calls{c.reason});
    EXPECT_EQ(TempFolder::Read(destination), "old page");
    EXPECT_EQ(folder.Entries(), Calls{"notes.html"});
  }
}

// A page put in place whose folder could not be flushed: the conversion
// succeeded, and says so on the way.
class UnflushedPage final : public PageStream {
 public:
  // Discards the bytes, as the test is about the calls alone. Success with a caveat is a third
  // result beside success and failure.
  bool Write(const char*, std::size_t, std::string&) override { return true; }
  bool Commit(std::string&) override { return true; }
  std::string Caveat() const override { return "Permission denied"; }
};

TEST(ConvertFile, SaysWhenThePageIsInPlaceButItsFolderNotFlushed) {
  TempFolder folder;
  Conversion conversion(folder.Write("notes.txt", "text"), folder.Path("notes.html"));
  conversion.environment.files.openPage = [](const std::string&, std::string&) {
    return std::make_unique<UnflushedPage>();
  };
  Calls expected = kConvertedCalls;
  // The warning belongs after "disable" and before the elapsed time, so the time is the last
  // status shown and the conversion still ends as converted.
  expected.insert(expected.begin() + 4,
                  "status The page is in place, but its folder could not be flushed to the disk: Permission denied");
  EXPECT_EQ(conversion.Run(), expected);
  EXPECT_EQ(conversion.outcome, ConversionOutcome::Converted);
}

// Many conversions, of every outcome, leave no file open behind them.
TEST(ConvertFile, LeavesNoFileOpen) {
  TempFolder folder;
  const std::string source = folder.Write("notes.txt", std::string(100000, 'x'));
  const std::string readOnly = folder.Write("read-only.html", "old");
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
  const std::pair<std::string, std::string> runs[] = {
      {source, folder.Path("notes.html")},      // converted, then replaced
      {folder.Path("missing.txt"), folder.Path("a.html")},
      {source, folder.Path("missing/notes.html")},
      {source, readOnly},
      {source, source},                          // declined
  };
  // Counted after the files are set up, so that only what the conversions open can make a
  // difference.
  const std::size_t before = OpenHandles();
  for (int round = 0; round < 20; ++round) {
    // The Conversion is a temporary and is destroyed at the end of the statement, so nothing it
    // owns can still be open at the final count. Over 20 rounds, even one handle lost in one of
    // the five runs adds up to 20.
    for (const auto& [from, to] : runs) Conversion(from, to).Run();
  }
  EXPECT_EQ(OpenHandles(), before);
}

// The system's page for a destination, whose writes fail past its first
// MiB, as on a disk that fills.
class FillingSystemPage final : public PageStream {
 public:
  explicit FillingSystemPage(std::unique_ptr<PageStream> page) : page_(std::move(page)) {}
  bool Write(const char* data, std::size_t size, std::string& reason) override {
    if ((written_ += size) <= (1 << 20)) return page_->Write(data, size, reason);
    reason = "No space left on device";
    return false;
  }
  bool CanRestart() const override { return page_->CanRestart(); }
  bool Restart(std::string& reason) override { return page_->Restart(reason); }
  bool Commit(std::string& reason) override { return page_->Commit(reason); }

 private:
  std::unique_ptr<PageStream> page_;
  std::size_t written_ = 0;
};

// A conversion that fails or is stopped once its page is begun leaves no
// file open and no page, whether the page is written on the thread or not,
// in one reading or two.
TEST(ConvertFile, FailedAndStoppedConversionsLeaveNoFileOpen) {
  TempFolder folder;
  // Long enough for the writer thread.
  const std::string ascii = folder.Write("notes.txt", std::string(PageBody::kThreadFrom, 'x'));
  const std::string legacy = folder.Write("legacy.txt", std::string(PageBody::kThreadFrom, '\xe9'));
  std::filesystem::create_directory(folder.Path("folder"));
  const std::size_t before = OpenHandles();
  for (const std::string& source : {ascii, legacy}) {
    for (const bool threaded : {false, true}) {
      for (const bool stops : {false, true}) {
        Conversion conversion(source, folder.Path("page.html"));
        conversion.environment.pageWriterThread = threaded;
        if (stops) {
          conversion.feedback.stopAfter = 2;
        } else {
          conversion.environment.files.openPage = [](const std::string& destination, std::string& reason) {
            std::unique_ptr<PageStream> page = SystemFileStreams().openPage(destination, reason);
            return page ? std::make_unique<FillingSystemPage>(std::move(page)) : nullptr;
          };
        }
        conversion.Run();
        const std::string shown = source + (threaded ? " on the thread" : "") + (stops ? ", stopped" : ", failed");
        EXPECT_EQ(conversion.outcome, stops ? ConversionOutcome::Stopped : ConversionOutcome::WriteFailed) << shown;
        EXPECT_EQ(OpenHandles(), before) << shown;
      }
    }
  }
  Conversion fromAFolder(folder.Path("folder"), folder.Path("folder.html"));
  fromAFolder.Run();
  EXPECT_EQ(fromAFolder.outcome, ConversionOutcome::ReadFailed);
  EXPECT_EQ(OpenHandles(), before) << "a folder as source";
  EXPECT_EQ(folder.Entries(), (Calls{"folder", "legacy.txt", "notes.txt"}));
}

}  // namespace
