/*
 * Runs DefaultDestination over one table of source names, each with the path style it is read in,
 * and compares the whole result. The cases fix the rule: what follows the last dot of the last
 * path component gives way to .html, and a name with no such dot, or only a leading one, has .html
 * appended.
 */
#include "default_destination.h"

#include <gtest/gtest.h>

TEST(DefaultDestination, ReplacesTheExtensionOfTheFileName) {
  constexpr PathStyle kPosix = PathStyle::Posix;
  constexpr PathStyle kWindows = PathStyle::Windows;
  // The style decides where the last component starts. my.dir/README keeps its folder's dot and
  // becomes my.dir/README.html, but my.dir\README read as POSIX is one name whose last dot follows
  // my, giving my.html.
  const struct {
    const char* source;
    PathStyle style;
    const char* expected;
  } cases[] = {
      {"notes.txt", kPosix, "notes.html"},
      {"a.b.txt", kPosix, "a.b.html"},
      {"README", kPosix, "README.html"},
      {".profile", kPosix, ".profile.html"},
      {"notes.", kPosix, "notes.html"},
      {"page.html", kPosix, "page.html"},
      {"page.HTML", kPosix, "page.html"},
      {"my.dir/README", kPosix, "my.dir/README.html"},
      {"my.dir/.profile", kPosix, "my.dir/.profile.html"},
      {"/home/user/notes.txt", kPosix, "/home/user/notes.html"},
      {"./-notes.txt", kPosix, "./-notes.html"},
      {"-", kPosix, "-.html"},
      // A backslash is an ordinary character of a POSIX file name.
      {"my.dir\\README", kPosix, "my.html"},
      {"", kPosix, ".html"},

      {"notes.txt", kWindows, "notes.html"},
      {"C:\\docs\\a.b.txt", kWindows, "C:\\docs\\a.b.html"},
      {"C:\\my.dir\\README", kWindows, "C:\\my.dir\\README.html"},
      {"my.dir/README", kWindows, "my.dir/README.html"},
      {"C:/Users/me/my.dir/README", kWindows, "C:/Users/me/my.dir/README.html"},
      {"C:\\my.dir/README", kWindows, "C:\\my.dir/README.html"},
      {"D:\\docs\\.profile", kWindows, "D:\\docs\\.profile.html"},
      {"C:.profile", kWindows, "C:.profile.html"},
      {"C:notes.txt", kWindows, "C:notes.html"},
      {"\\\\server\\share.d\\readme", kWindows, "\\\\server\\share.d\\readme.html"},
      {"\\\\server\\share\\x.txt", kWindows, "\\\\server\\share\\x.html"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DefaultDestination(c.source, c.style), c.expected)
        << c.source << (c.style == kPosix ? " (POSIX)" : " (Windows)");
  }
}
