/*
 * Runs ConvertFile on files in a temporary folder and checks its reports, its outcome, the page on
 * disk and the state left behind. Each test builds a Conversion, whose recording feedback supplies
 * the request and the answers to questions and notes the calls in order. Run masks the elapsed
 * time, so that whole call lists can be compared. The failure tests also list the folder, to show
 * that no partial page or stray file is left.
 */
#include "convert/convert_file.h"

#include <gtest/gtest.h>

#include <regex>

#include "convert/recording_feedback.h"
#include "temp_folder.h"

namespace {

using Calls = std::vector<std::string>;

// The elapsed time varies from run to run; its form does not.
Calls WithElapsedTimeMasked(Calls calls) {
  // Only the closing status has this form, and regex_match needs the whole call to fit, so other
  // status texts are still compared exactly.
  const std::regex elapsed("status 100% were processed in [0-9]+\\.[0-9][0-9] sec\\.");
  for (auto& call : calls) {
    if (std::regex_match(call, elapsed)) call = "status <elapsed>";
  }
  return calls;
}

struct Conversion {
  RecordingFeedback feedback;
  ConversionState state;
  ConversionOutcome outcome{};

  Conversion(const std::string& source, const std::string& destination, ConversionOptions options = kStartupOptions,
             const std::string& title = "") {
    feedback.request = {source, destination, options, title};
  }
  Calls Run() {
    outcome = ConvertFile(feedback, state);
    return WithElapsedTimeMasked(feedback.calls);
  }
};

// The calls of a plain success, with the last question not answered by yes. Tests insert extra
// calls by position: index 3 is "disable" and index 4 the elapsed time, so a change of order here
// shifts those too.
const Calls kConvertedCalls = {"read request", "progress 0", "status Reading file", "disable", "status <elapsed>",
                               "enable",       "ask Show dest. file?"};

TEST(ConvertFile, WritesThePageAndReportsEachStep) {
  TempFolder folder;
  const std::string source = folder.Write("notes.txt", "a < b & \"c\"\r\nline two\r\n");
  Conversion conversion(source, folder.Path("notes.html"));
  EXPECT_EQ(conversion.Run(), kConvertedCalls);
  EXPECT_EQ(conversion.outcome, ConversionOutcome::Converted);
  const std::string page =
      "<HTML><BODY>\r\na &lt; b &amp; &quot;c&quot;<BR>\r\nline two<BR>\r\n</BODY></HTML>";
  EXPECT_EQ(TempFolder::Read(folder.Path("notes.html")), page);
  EXPECT_EQ(conversion.state.documentText, page);
  EXPECT_EQ(conversion.state.sourcePath, source);
  EXPECT_EQ(conversion.state.destinationPath, folder.Path("notes.html"));
}

TEST(ConvertFile, FramesThePage) {
  ConversionOptions pre = kStartupOptions;
  pre.usePreTag = true;
  // Without a title, a line end follows BODY; with one, even a single blank, it does not. The last
  // source holds a NUL, so both it and its page are built with an explicit length, or they would
  // end at that byte.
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
      {std::string("\0\x80\xff", 3), "", kStartupOptions, std::string("<HTML><BODY>\r\n\0\x80\xff</BODY></HTML>", 31)},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    Conversion conversion(folder.Write("source.txt", c.source), folder.Path("page.html"), c.options, c.title);
    EXPECT_EQ(conversion.Run(), kConvertedCalls);
    EXPECT_EQ(TempFolder::Read(folder.Path("page.html")), c.page) << "title " << c.title;
  }
  // Backs the 31 given above: 28 bytes of frame around 3 bytes of text, which pass through
  // unchanged.
  EXPECT_EQ(std::string("<HTML><BODY>\r\n</BODY></HTML>").size(), 28u);
}

TEST(ConvertFile, ReportsAnUnreadableSourceWithoutTouchingAnything) {
  TempFolder folder;
  const std::string destination = folder.Write("page.html", "old page");
  for (const std::string& source : {folder.Path("missing.txt"), std::string(), folder.Root().string()}) {
    Conversion conversion(source, destination);
    conversion.state.documentText = "previous page";
    EXPECT_EQ(conversion.Run(), (Calls{"read request", "progress 0", "status Reading file",
                                       "error Error while reading source file", "status "}));
    EXPECT_EQ(conversion.outcome, ConversionOutcome::ReadFailed);
    // The previous page is dropped even though nothing could be read, so the state never shows a
    // page that belongs to another source.
    EXPECT_EQ(conversion.state.documentText, "");
  }
  EXPECT_EQ(TempFolder::Read(destination), "old page");
  EXPECT_EQ(folder.Entries(), Calls{"page.html"});
}

TEST(ConvertFile, ReportsADestinationItCannotWriteAfterConverting) {
  TempFolder folder;
  const std::string source = folder.Write("notes.txt", "text");
  const std::string readOnly = folder.Write("read-only.html", "old page");
  std::filesystem::permissions(readOnly, std::filesystem::perms::all & ~std::filesystem::perms::owner_write &
                                             ~std::filesystem::perms::group_write & ~std::filesystem::perms::others_write);
  std::filesystem::create_directory(folder.Root() / "folder.html");
  // No name at all, a folder that does not exist, a folder in place of a file, and a file without
  // write permission.
  for (const std::string& destination : {std::string(), folder.Path("missing/notes.html"),
                                         folder.Path("folder.html"), readOnly}) {
    Conversion conversion(source, destination);
    EXPECT_EQ(conversion.Run(), (Calls{"read request", "progress 0", "status Reading file", "disable",
                                       "status <elapsed>", "enable", "error Error while writing dest. file",
                                       "status "}))
        << destination;
    EXPECT_EQ(conversion.outcome, ConversionOutcome::WriteFailed);
    // The text was converted before the write failed, so the page stays available in the state,
    // and the commands are enabled before the error is reported.
    EXPECT_EQ(conversion.state.documentText, "<HTML><BODY>\r\ntext</BODY></HTML>");
  }
  EXPECT_EQ(TempFolder::Read(readOnly), "old page");
  EXPECT_EQ(folder.Entries(), (Calls{"folder.html", "notes.txt", "read-only.html"}));
}

TEST(ConvertFile, AsksBeforeReplacingTheSourceItself) {
  TempFolder folder;
  const std::string source = folder.Write("page.html", "<b>bold</b>");
  // The extra "." makes the path differ as a string while it names the same file, so comparing the
  // spellings would not be enough.
  const std::string respelt = (folder.Root() / "." / "page.html").string();

  // No answer is set, which counts as a no: the conversion stops before "disable" and the source
  // keeps its bytes.
  Conversion declined(source, respelt);
  EXPECT_EQ(declined.Run(), (Calls{"read request", "progress 0", "status Reading file",
                                   "ask Dest. file is the source file. Replace it?", "status "}));
  EXPECT_EQ(declined.outcome, ConversionOutcome::Declined);
  EXPECT_EQ(TempFolder::Read(source), "<b>bold</b>");

  Conversion accepted(source, source);
  accepted.feedback.answers["Dest. file is the source file. Replace it?"] = true;
  Calls expected = kConvertedCalls;
  // The question goes in at index 3, after the source is read and before the commands are
  // disabled.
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
  // Index 4 puts the two reports of the halfway step between "disable" and the elapsed time.
  expected.insert(expected.begin() + 4, {"status 50% were proccessed", "progress 50"});
  EXPECT_EQ(conversion.Run(), expected);
}

TEST(ConvertFile, ReportsASourceTooLargeForMemory) {
  TempFolder folder;
  const std::string source = folder.Path("huge.txt");
  { std::ofstream create(source, std::ios::binary); }
  // A sparse file: no disk space is used, and the process cannot hold it.
  const std::uintmax_t size = std::uintmax_t{1} << (sizeof(void*) == 4 ? 33 : 40);
  std::error_code sparse;
  // The size is 8 GiB where pointers have 4 bytes and 1 TiB elsewhere. The overload with an error
  // code does not throw, so a file system that refuses leads to a skip and not a failure.
  std::filesystem::resize_file(source, size, sparse);
  if (sparse) GTEST_SKIP() << "no sparse files here: " << sparse.message();

  Conversion conversion(source, folder.Path("huge.html"));
  conversion.state.documentText = "previous page";
  // Memory runs out before "disable", so no "enable" may follow.
  EXPECT_EQ(conversion.Run(), (Calls{"read request", "progress 0", "status Reading file",
                                     "error Not enough memory to convert source file", "status "}));
  EXPECT_EQ(conversion.outcome, ConversionOutcome::OutOfMemory);
  // Comparing capacities shows that the memory was given back: a string merely cleared would be
  // empty but could keep its buffer.
  EXPECT_EQ(conversion.state.documentText.capacity(), std::string().capacity());
  EXPECT_EQ(folder.Entries(), Calls{"huge.txt"});
}

}  // namespace

// Only a 32-bit process runs out of room for a page this cheaply: 400 MiB of
// quotes become a page of 2.4 GiB, more than any of its strings can hold.
TEST(ConvertFile, ReportsAPageTooLargeForMemoryAndEnablesTheCommandsAgain) {
  if (sizeof(void*) != 4) GTEST_SKIP() << "needs a 32-bit address space";
  TempFolder folder;
  // 400u << 20 is 419430400 quotes; at six bytes for each &quot; the page needs 2516582400 bytes,
  // beyond the 2147483648 of 2 GiB.
  const std::string source = folder.Write("quotes.txt", std::string(400u << 20, '"'));
  Conversion conversion(source, folder.Path("quotes.html"));
  // This time memory runs out after "disable", so "enable" has to come even on the failing path,
  // here after the error and the cleared status.
  EXPECT_EQ(conversion.Run(), (Calls{"read request", "progress 0", "status Reading file", "disable",
                                     "error Not enough memory to convert source file", "status ", "enable"}));
  EXPECT_EQ(conversion.outcome, ConversionOutcome::OutOfMemory);
  EXPECT_EQ(conversion.state.documentText.capacity(), std::string().capacity());
  EXPECT_EQ(folder.Entries(), Calls{"quotes.txt"});
}
