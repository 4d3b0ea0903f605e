// What only tessary-cli.exe does: its own wildcards, names in any language,
// binary standard streams and its version resource.
#include <windows.h>

#include <algorithm>

#include "converter_program.h"
#include "product_info.h"
#include "tessary_version.h"

namespace {

std::string Utf8(const std::u8string& text) { return std::string(text.begin(), text.end()); }

const std::string& ProgramWithoutManifest() {
  static const std::string path = fs::absolute(TESSARY_CLI_WITHOUT_MANIFEST).string();
  return path;
}

std::string VersionValue(const std::vector<char>& block, const std::string& name) {
  char* value = nullptr;
  UINT size = 0;
  const std::string key = "\\StringFileInfo\\040904B0\\" + name;
  if (!VerQueryValueA(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &size) || size == 0) return "";
  return std::string(value, size - 1);
}

}  // namespace

TEST_F(ConverterProgram, ExpandsWildcardsInSourcesOnly) {
  fs::create_directory(folder_ / "sub");
  // A folder matches too, but is not a file to convert.
  fs::create_directory(folder_ / "a3.txt");
  for (const char* name : {"a1.txt", "a2.txt", "b.md", "sub/c.txt"}) Write(name, "x");
  ProgramResult result = Run({"-t", "*.txt", "a?.txt", "sub\\*.txt"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const std::string titled = "<HTML><HEAD><TITLE>*.txt</TITLE></HEAD><BODY>x</BODY></HTML>";
  for (const char* page : {"a1.html", "a2.html", "sub/c.html"}) EXPECT_EQ(Read(page), titled) << page;
  EXPECT_FALSE(fs::exists(folder_ / "b.html"));

  const auto before = Contents();
  result = Run({"*.none", "b.md"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(Lines(result.err), std::vector<std::string>{"tessary-cli: *.none: no file matches"});
  EXPECT_EQ(Read("b.html"), "<HTML><BODY>\r\nx</BODY></HTML>");

  // The only SOURCE matching nothing is an error, not bad usage.
  result = Run({"*.none"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(Lines(result.err), std::vector<std::string>{"tessary-cli: *.none: no file matches"});

  result = Run({"-o", "one.html", "a*.txt"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(Lines(result.err).front(), "tessary-cli: -o/--output takes one SOURCE only");
}

// A "\\?\" path is a path, never a pattern: its '?' is no wildcard.
TEST_F(ConverterProgram, TakesLongPathsLiterally) {
  Write("notes.txt", "x");
  const std::string prefix = "\\\\?\\" + fs::absolute(folder_).string() + "\\";
  ProgramResult result = Run({"-o", "page.html", prefix + "notes.txt"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Read("page.html"), "<HTML><BODY>\r\nx</BODY></HTML>");
  result = Run({prefix + "missing.txt"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(HasErrorLine(result.err, "tessary-cli: " + prefix + "missing.txt: Error while reading source file", ""))
      << result.err;
}

// The manifest's UTF-8 code page: the names the user typed are the files
// opened, never look-alikes the system's code page would put in their place.
TEST_F(ConverterProgram, ReadsAndWritesNamesInAnyLanguage) {
  const std::u8string names[] = {u8"Привет.txt", u8"文档.txt", u8"naïve.txt"};
  for (const std::u8string& name : names) std::ofstream(folder_ / fs::path(name), std::ios::binary) << "x";
  Write("resume.html", "keep");
  ProgramResult result = Run({"-o", Utf8(u8"résumé.html"), Utf8(u8"Привет.txt")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(fs::exists(folder_ / fs::path(u8"résumé.html")));
  EXPECT_EQ(Read("resume.html"), "keep");

  result = Run({Utf8(u8"文档.txt"), Utf8(u8"naïve.txt")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(fs::exists(folder_ / fs::path(u8"文档.html")));
  EXPECT_TRUE(fs::exists(folder_ / fs::path(u8"naïve.html")));
}

// Whether the code page this test runs in holds every character of the name.
bool CodePageHolds(const std::u8string& name) {
  const std::wstring wide = fs::path(name).wstring();
  BOOL usedDefault = FALSE;
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, &usedDefault);
  return size > 0 && !usedDefault;
}

// Where the UTF-8 code page is not honoured, a name the code page cannot
// hold is refused, never replaced by a look-alike; one it holds is converted.
// The test runs under more than one code page (see CMakeLists.txt).
TEST_F(ConverterProgram, RefusesANameTheCodePageCannotHold) {
  // Wine takes the code page from the locale, which may be missing.
  if (const char* expected = std::getenv("TESSARY_EXPECTED_CODE_PAGE")) {
    ASSERT_EQ(std::to_string(GetACP()), expected) << "the locale " << std::getenv("LC_ALL")
                                                  << " is missing; scripts/setup.sh makes it";
  }
  const struct {
    std::u8string name;
    const char* shown;  // as the refusal shows it
  } names[] = {
      {u8"Привет.txt", "\\u041F\\u0440\\u0438\\u0432\\u0435\\u0442.txt"},
      {u8"naïve.txt", "na\\u00EFve.txt"},
      {u8"档案.txt", "\\u6863\\u6848.txt"},
  };
  const auto refused = std::ranges::find_if(names, [](const auto& n) { return !CodePageHolds(n.name); });
  const auto held = std::ranges::find_if(names, [](const auto& n) { return CodePageHolds(n.name); });
  ASSERT_NE(refused, std::end(names)) << GetACP();
  ASSERT_NE(held, std::end(names)) << GetACP();
  for (const auto* name : {&refused->name, &held->name}) std::ofstream(folder_ / fs::path(*name)) << "x";
  Write("resume.html", "keep");
  const auto before = Contents();

  // Under 1252 "résumé.html" was the name of another file, "resume.html".
  ProgramResult result =
      RunProgram(ProgramWithoutManifest(), {Utf8(refused->name), "-o", Utf8(u8"résumé.html")}, folder_.string());
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(Lines(result.err), (std::vector<std::string>{
                                   std::string("tessary-cli: argument '") + refused->shown +
                                       "' holds characters that code page " + std::to_string(GetACP()) +
                                       " cannot hold; nothing was converted",
                                   "Usage: tessary-cli [options] SOURCE...",
                                   "Try 'tessary-cli --help' for more information."}));
  EXPECT_EQ(Contents(), before);

  result = RunProgram(ProgramWithoutManifest(), {Utf8(held->name)}, folder_.string());
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Contents().size(), before.size() + 1);
}

TEST(ConverterProgramFile, TellsWhatItIsInItsVersionResource) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(Program().c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoA(Program().c_str(), 0, size, block.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedSize = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize));
  EXPECT_EQ(fixed->dwFileVersionMS, DWORD{TESSARY_VERSION_MAJOR << 16 | TESSARY_VERSION_MINOR});
  EXPECT_EQ(fixed->dwFileVersionLS, DWORD{TESSARY_VERSION_PATCH << 16});
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  EXPECT_EQ(VersionValue(block, "ProductName"), "Tessary");
  EXPECT_EQ(VersionValue(block, "FileVersion"), TESSARY_VERSION ".0");
  EXPECT_EQ(VersionValue(block, "ProductVersion"), TESSARY_VERSION ".0");
  EXPECT_EQ(VersionValue(block, "OriginalFilename"), "tessary-cli.exe");
  EXPECT_EQ(VersionValue(block, "CompanyName"), TESSARY_AUTHOR);
  EXPECT_EQ(VersionValue(block, "LegalCopyright"), "Copyright (C) " TESSARY_AUTHOR);
  EXPECT_FALSE(VersionValue(block, "FileDescription").empty());
}

// Ctrl+C, pressed in the program's console while it writes its page, stops
// the conversion: the old page stays, its temporary file goes, and the
// program ends as an interrupted console program does. (Wine sends no event
// to one process group, so Ctrl+Break, which only goes to one, is not tried.)
TEST_F(ConverterProgram, StopsAtCtrlCAndEndsAsInterrupted) {
  Write("source.txt", std::string(64 << 20, '&'));
  Write("page.html", "old page");
  const ProgramResult result = RunProgram(fs::absolute(TESSARY_CONSOLE_INTERRUPTER).string(),
                                          {Program(), "-q", "-o", "page.html", "source.txt"}, folder_.string());
  EXPECT_EQ(static_cast<DWORD>(result.exitCode), static_cast<DWORD>(STATUS_CONTROL_C_EXIT)) << result.exitCode;
  EXPECT_TRUE(Read("page.html") == "old page") << "the page was replaced";
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 2) << "a temporary file was left";
}
