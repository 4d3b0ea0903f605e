// A page the system's file layer can begin again is written in one reading
// of an ASCII or UTF-8 text; where a later byte contradicts its header, it
// is begun again and the text read a second time. Either way the page and
// every report are those of two readings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "conversion_fixture.h"
#include "encoding_kernels.h"
#include "same_bytes.h"
#include "substitution_kernels.h"
#include "temp_folder.h"

namespace {

// The pieces the system's files are read in.
constexpr std::size_t kPiece = 64 * 1024;

// unit repeated to size bytes, the last one cut where size falls.
std::string Filled(const std::string& unit, std::size_t size = kPiece) {
  // Whole units are added until size is reached, then the surplus is cut: the 9 bytes of "abc
  // <&>\r\n" go in 7282 times, making 65538, and the last line loses its "\r\n". An empty unit
  // would keep the loop running for ever.
  std::string text;
  while (text.size() < size) text += unit;
  text.resize(size);
  return text;
}

std::string Joined(const std::vector<std::string>& pieces) {
  std::string text;
  for (const std::string& piece : pieces) text += piece;
  return text;
}

// The BOM comes first, then each unit with its low byte first: U+0416 becomes the bytes 16 04.
std::string Utf16Le(const std::u16string& units) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : units) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return bytes;
}

// The system's source, its rewinds and the bytes read from it counted.
class CountedSource final : public SourceStream {
 public:
  CountedSource(std::unique_ptr<SourceStream> file, int& rewinds, std::uint64_t& bytesRead)
      : file_(std::move(file)), rewinds_(rewinds), bytesRead_(bytesRead) {}
  bool Read(char* buffer, std::size_t size, std::size_t& got, std::string& reason) override {
    const bool read = file_->Read(buffer, size, got, reason);
    bytesRead_ += got;
    return read;
  }
  bool Rewind(std::string& reason) override {
    ++rewinds_;
    return file_->Rewind(reason);
  }
  bool Identify(SourceIdentity& identity, std::string& reason) override { return file_->Identify(identity, reason); }

 private:
  std::unique_ptr<SourceStream> file_;
  int& rewinds_;
  std::uint64_t& bytesRead_;
};

struct Outcome {
  Calls calls;
  std::string page;
  int rewinds = 0;
  std::uint64_t bytesRead = 0;
};

// The defaults are the reference the other runs are compared with: a streamed page, hence two
// readings, with scalar kernels and no writer thread.
struct Setting {
  bool streamed = true;
  SubstitutionKernel passKernel = SubstitutionKernel::Scalar;
  EncodingKernel encodingKernel = EncodingKernel::Scalar;
  bool writerThread = false;
};

Outcome Converted(const TempFolder& folder, const std::string& text, ConversionOptions options,
                  const std::string& title, const std::string& legacyCharset, const Setting& setting) {
  Conversion conversion(folder.Write("text.txt", text), folder.Path("text.html"), options, title);
  if (setting.streamed) conversion.StreamThePage();
  Outcome run;
  conversion.environment.files.openSource = [&](const std::string& path, std::string& reason) {
    return std::make_unique<CountedSource>(SystemFileStreams().openSource(path, reason), run.rewinds,
                                           run.bytesRead);
  };
  conversion.environment.legacyCharset = legacyCharset;
  conversion.environment.passKernel = setting.passKernel;
  conversion.environment.encodingKernel = setting.encodingKernel;
  conversion.environment.pageWriterThread = setting.writerThread;
  run.calls = conversion.Run();
  EXPECT_EQ(conversion.outcome, ConversionOutcome::Converted);
  run.page = TempFolder::Read(folder.Path("text.html"));
  return run;
}

// Every kernel of the pass and of the encodings, in pairs.
std::vector<std::pair<SubstitutionKernel, EncodingKernel>> KernelPairs() {
  std::vector<SubstitutionKernel> pass;
  std::vector<EncodingKernel> encoding;
  for (const SubstitutionKernel kernel : kSubstitutionKernels) {
    if (KernelAvailable(kernel)) pass.push_back(kernel);
  }
  for (const EncodingKernel kernel : kEncodingKernels) {
    if (EncodingKernelAvailable(kernel)) encoding.push_back(kernel);
  }
  std::vector<std::pair<SubstitutionKernel, EncodingKernel>> pairs;
  // The longer list sets the number of pairs and the shorter repeats its last kernel: three of the
  // pass and two of the encodings give 0-0, 1-1 and 2-1. Each available kernel is run without
  // trying every combination. Neither list may be empty while the other is not, as size() - 1
  // would wrap around.
  for (std::size_t k = 0; k < std::max(pass.size(), encoding.size()); ++k) {
    pairs.emplace_back(pass[std::min(k, pass.size() - 1)], encoding[std::min(k, encoding.size() - 1)]);
  }
  return pairs;
}

// Texts of whole pieces whose verdict so far changes where a piece ends,
// and some whose header holds to the end; each read once, or a second time.
TEST(OneReading, WritesThePageOfTwoReadingsWhereverTheVerdictChanges) {
  const std::string e = "\xC3\xA9";
  const std::string russian =
      TempFolder::Read((std::filesystem::path(TESSARY_LEGACY_TEXTS) / "russian-windows-1251.txt").string());
  ConversionOptions pre = kStartupOptions;
  pre.usePreTag = true;
  const struct {
    const char* name;
    std::string text;
    int rewinds;  // of the one reading
    std::string title = "";
    ConversionOptions options = kStartupOptions;
    std::string legacyCharset = "";
  } cases[] = {
      {"empty", "", 0},
      {"ASCII", Joined({Filled("abc <&>\r\n"), Filled("\"d\" \n"), "end"}), 0},
      {"ASCII, then UTF-8", Joined({Filled("abc "), Filled("d" + e + " "), Filled("x")}), 1},
      {"ASCII, then UTF-8, under a title beyond ASCII", Joined({Filled("abc "), Filled("d" + e + " ")}), 0,
       "Caf" + e},
      {"ASCII, then a legacy byte at the end", Joined({Filled("abc "), "end \xE9"}), 1},
      {"the same in the host's charset", Joined({Filled("abc "), "end \xE9"}), 1, "", kStartupOptions, "koi8-r"},
      // 2048 sequences, 4096 stray bytes, then 65536 sequences: UTF-8, legacy, legacy, UTF-8.
      {"UTF-8, stray bytes, UTF-8 again",
       Joined({Filled(e + std::string(30, 'a')), Filled("\x80" + std::string(15, 'b')), Filled(e), Filled(e)}), 1},
      {"UTF-8, then too many stray bytes", Joined({Filled(e + " "), Filled("\x93quoted\x94 ")}), 1},
      {"ASCII, UTF-8, then too many stray bytes", Joined({Filled("abc "), Filled(e + " "), Filled("\x93quoted\x94 ")}),
       2},
      {"UTF-8 whose pieces end inside characters", Filled("\xE4\xB8\xAD", 3 * kPiece + 100), 0},
      {"a BOM decides, whatever follows", Joined({"\xEF\xBB\xBF" + Filled("a", kPiece - 3), Filled("\x80")}), 0},
      {"a first line end under PRE", Joined({Filled("\r\n" + e), Filled(e)}), 0, "", pre},
      {"a character cut by the first piece", Joined({Filled("a", kPiece - 1) + "\xD0", "\x96" + Filled(e)}), 1},
      {"a legacy text", russian, 1},
      {"UTF-16", Utf16Le(std::u16string(50000, u'\x416')), 1},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome reference = Converted(folder, c.text, c.options, c.title, c.legacyCharset, Setting{});
    EXPECT_EQ(reference.rewinds, 1);
    for (const auto& [passKernel, encodingKernel] : KernelPairs()) {
      for (const bool streamed : {false, true}) {
        for (const bool writerThread : {false, true}) {
          SCOPED_TRACE(std::string(KernelName(passKernel)) + "/" + EncodingKernelName(encodingKernel) +
                       (streamed ? ", streamed" : ", to a file") + (writerThread ? ", writer thread" : ""));
          const Outcome run = Converted(folder, c.text, c.options, c.title, c.legacyCharset,
                                    {streamed, passKernel, encodingKernel, writerThread});
          EXPECT_TRUE(SameBytes(run.page, reference.page));
          EXPECT_EQ(run.calls, reference.calls);
          EXPECT_EQ(run.rewinds, streamed ? 1 : c.rewinds);
        }
      }
    }
  }
}

// Text whose first piece is ASCII and a later one UTF-8 is begun again
// under the UTF-8 header in the same reading: what was read before is read
// once more, the rest once, and the scan sees every byte once.
TEST(OneReading, BeginsAgainInTheSameReadingWhereTheTextTurnsUtf8) {
  const std::string e = "\xC3\xA9";
  ConversionOptions readable = kStartupOptions;
  readable.style = PageStyle::Readable;
  const struct {
    const char* name;
    std::string text;
    std::uint64_t readBefore;  // up to the piece that turns it UTF-8
    ConversionOptions options = kStartupOptions;
  } cases[] = {
      {"in the second piece", Joined({Filled("abc "), Filled("d" + e + " "), Filled("x <&> ")}), 2 * kPiece},
      {"in the last byte", Joined({Filled("abc <"), Filled("x"), Filled("y", kPiece - 2) + e}), 3 * kPiece},
      {"on a readable page", Joined({Filled("abc\t"), Filled(e + "\x1B[1mbold\x1B[0m "), Filled("z")}), 2 * kPiece,
       readable},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome twice = Converted(folder, c.text, c.options, "", "", Setting{});
    const Outcome once = Converted(folder, c.text, c.options, "", "", {false});
    EXPECT_TRUE(SameBytes(once.page, twice.page));
    EXPECT_EQ(once.calls, twice.calls);
    EXPECT_EQ(once.rewinds, 1);
    EXPECT_EQ(once.bytesRead, c.readBefore + c.text.size());
  }
}

// A source whose size, as the system gives it, is not what it holds: a
// file of /proc says 0. Its readings tell, as they do for two.
class MisreportedSize final : public SourceStream {
 public:
  MisreportedSize(std::string text, std::uint64_t size) : text_(std::move(text)), size_(size) {}
  bool Read(char* buffer, std::size_t size, std::size_t& got, std::string&) override {
    // at_ never passes the end of text_, so the subtraction cannot wrap. Once all is read, got is
    // 0 while the return value stays true, which tells the end from a failure.
    got = std::min(size, text_.size() - at_);
    std::copy_n(text_.data() + at_, got, buffer);
    at_ += got;
    return true;
  }
  bool Rewind(std::string&) override {
    at_ = 0;
    return true;
  }
  bool Identify(SourceIdentity& identity, std::string&) override {
    identity = {.size = size_};
    return true;
  }

 private:
  std::string text_;
  std::uint64_t size_;
  std::size_t at_ = 0;
};

// The 100000 bytes fill one piece and 34464 bytes of a second. The sizes claimed are nothing, less
// than a piece, exactly one piece, one byte too few and one too many.
TEST(OneReading, TrustsTheReadingsOverTheSizeTheSystemGives) {
  const std::string text = Filled("a<b ", 100000);
  TempFolder folder;
  const Outcome expected = Converted(folder, text, kStartupOptions, "", "", Setting{});
  for (const std::uint64_t size : {std::uint64_t{0}, std::uint64_t{4096}, std::uint64_t{kPiece},
                                   std::uint64_t{99999}, std::uint64_t{100001}}) {
    Conversion conversion("text.txt", folder.Path("text.html"));
    conversion.environment.files.openSource = [&](const std::string&, std::string&) {
      return std::make_unique<MisreportedSize>(text, size);
    };
    EXPECT_EQ(conversion.Run(), expected.calls) << size;
    EXPECT_TRUE(SameBytes(TempFolder::Read(folder.Path("text.html")), expected.page)) << size;
  }
}

// The system's page, which cannot be emptied.
class UnemptiablePage final : public PageStream {
 public:
  explicit UnemptiablePage(std::unique_ptr<PageStream> page) : page_(std::move(page)) {}
  bool Write(const char* data, std::size_t size, std::string& reason) override {
    return page_->Write(data, size, reason);
  }
  // Promising a restart lets the conversion begin the page during the first reading; the refusal
  // comes only when the header is contradicted.
  bool CanRestart() const override { return true; }
  bool Restart(std::string& reason) override {
    reason = "Input/output error";
    return false;
  }
  bool Commit(std::string& reason) override { return page_->Commit(reason); }

 private:
  std::unique_ptr<PageStream> page_;
};

TEST(OneReading, ReportsAPageThatCannotBeBegunAgain) {
  TempFolder folder;
  // The first piece is all ASCII and the accented letter falls in the second, so the page already
  // begun has to be restarted.
  const std::string source = folder.Write("text.txt", Filled("abc ") + "d\xC3\xA9");
  const std::string destination = folder.Write("text.html", "old page");
  Conversion conversion(source, destination);
  conversion.environment.files.openPage = [](const std::string& path, std::string& reason) {
    return std::make_unique<UnemptiablePage>(SystemFileStreams().openPage(path, reason));
  };
  Calls calls = conversion.Run();
  std::erase_if(calls, IsPercentage);
  EXPECT_EQ(calls, kWriteFailedCalls);
  EXPECT_EQ(conversion.feedback.reasons, Calls{"Input/output error"});
  // A page given up halfway must leave the destination as it was, and the listing below shows that
  // no other file remains.
  EXPECT_EQ(TempFolder::Read(destination), "old page");
  EXPECT_EQ(folder.Entries(), (Calls{"text.html", "text.txt"}));
}

}  // namespace
