/*
 * Checks the functions that take a Windows path apart, first one by one on the same path, then
 * joined to build a destination name. Only the backslash separates here: a/b.txt is one file name,
 * and so is C: alone.
 */
#include "path_parts.h"

#include <gtest/gtest.h>

TEST(PathParts, SplitsWindowsPaths) {
  const struct {
    const char* path;
    const char* directory;
    const char* withSlash;
    const char* fileName;
    const char* baseName;
  } cases[] = {
      {"C:\\dir\\file.txt", "C:\\dir", "C:\\dir\\", "file.txt", "file"},
      {"C:\\file.txt", "C:\\", "C:\\", "file.txt", "file"},
      {"C:\\", "C:\\", "C:\\", "", ""},
      {"C:", "", "", "C:", "C:"},
      {"C:\\dir\\", "C:\\dir", "C:\\dir\\", "", ""},
      {"file.txt", "", "", "file.txt", "file"},
      {"\\file.txt", "", "\\", "file.txt", "file"},
      {"D:\\my.dir\\readme", "D:\\my.dir", "D:\\my.dir\\", "readme", "readme"},
      {"archive.tar.gz", "", "", "archive.tar.gz", "archive.tar"},
      {".profile", "", "", ".profile", ".profile"},
      {"C:\\docs\\.profile", "C:\\docs", "C:\\docs\\", ".profile", ".profile"},
      {"name.", "", "", "name.", "name"},
      {"a/b.txt", "", "", "a/b.txt", "a/b"},
      {"\\\\server\\share\\x.txt", "\\\\server\\share", "\\\\server\\share\\", "x.txt", "x"},
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DirectoryOf(c.path), c.directory) << c.path;
    EXPECT_EQ(DirectoryWithSlash(c.path), c.withSlash) << c.path;
    EXPECT_EQ(FileNameOf(c.path), c.fileName) << c.path;
    EXPECT_EQ(BaseNameOf(c.path), c.baseName) << c.path;
  }
}

TEST(PathParts, ProposesADestinationNextToTheSource) {
  const struct {
    const char* source;
    const char* destination;
  } cases[] = {
      {"C:\\docs\\notes.txt", "C:\\docs\\notes.html"},
      {"C:\\notes.txt", "C:\\notes.html"},
      {"C:\\docs\\README", "C:\\docs\\README.html"},
      {"C:\\docs\\a.b.txt", "C:\\docs\\a.b.html"},
      {"C:\\my.dir\\README", "C:\\my.dir\\README.html"},
      {"C:\\docs\\page.html", "C:\\docs\\page.html"},
  };
  for (const auto& c : cases) {
    // DirectoryWithSlash supplies the separator; with DirectoryOf, C:\docs and notes would run
    // together as C:\docsnotes.html.
    EXPECT_EQ(DirectoryWithSlash(c.source) + BaseNameOf(c.source) + ".html", c.destination);
  }
}
