// Runs the built tessary-cli on real files in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "run_program.h"

namespace fs = std::filesystem;
using namespace std::string_literals;


inline const std::string& Program() {
  static const std::string path = fs::absolute(TESSARY_CLI_PROGRAM).string();
  return path;
}

// The lines of a program's output, whatever line ends its system writes.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start - (end > start && text[end - 1] == '\r')));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Whether text has the error line with the system's reason: on POSIX the
// one given, on Windows any.
inline bool HasErrorLine(const std::string& text, const std::string& error,
                         [[maybe_unused]] const std::string& posixReason) {
  for (const std::string& line : Lines(text)) {
#ifdef _WIN32
    if (line.starts_with(error + ": ") && line.size() > error.size() + 2) return true;
#else
    if (line == error + ": " + posixReason) return true;
#endif
  }
  return false;
}

inline bool HasLine(const std::string& text, const std::string& line) {
  for (const std::string& each : Lines(text))
    if (each == line) return true;
  return false;
}

inline const std::string kNotes = "a<b & \"c\"  d\r\nline2\n\0\xff"s;
// What the program puts between a folder and a file name.
#ifdef _WIN32
inline const std::string kSeparator = "\\";
#else
inline const std::string kSeparator = "/";
#endif

// A text with bytes above 127 that are not UTF-8 is declared in the legacy code page.
inline const std::string kLegacyHead =
    "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">";
inline const std::string kNotesPage = kLegacyHead + "</HEAD><BODY>\r\na&lt;b &amp; &quot;c&quot;  d<BR>\r\nline2<BR>\n\0\xff</BODY></HTML>"s;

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

  ProgramResult Run(const std::vector<std::string>& arguments, const ProgramStreams& streams = {}) {
    return RunProgram(Program(), arguments, folder_.string(), streams);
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

