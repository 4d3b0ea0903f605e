/*
 * Exercises ReplaceFileContents and IsSameFile against real files. Each test builds its own
 * TempFolder, prepares files in it, makes the calls and checks the answers. The replacement tests
 * also read the files back and compare the folder's whole listing, so a stray file left beside the
 * destination fails them just as wrong contents do.
 */
#include "convert/replace_file.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

// Takes away only the write bits; the read bits stay as they were, so the test can still read the
// page back afterwards.
void MakeReadOnly(const std::string& path) {
  std::filesystem::permissions(path, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
}

TEST(ReplaceFileContents, WritesNewAndExistingFilesWhole) {
  TempFolder folder;
  // The explicit 9 keeps the zero byte and the line end: six characters of tag, then three more.
  // Without it the string would stop at the zero.
  const std::string page = std::string("<HTML>\0\r\n", 9) + std::string(5 << 20, 'x');
  const std::string fresh = folder.Path("fresh.html");
  ASSERT_TRUE(ReplaceFileContents(fresh, page));
  EXPECT_EQ(TempFolder::Read(fresh), page);

  // Ten megabytes give way to five characters, so an old tail left in place would show.
  const std::string existing = folder.Write("existing.html", std::string(10 << 20, 'o'));
  ASSERT_TRUE(ReplaceFileContents(existing, "short"));
  EXPECT_EQ(TempFolder::Read(existing), "short");
  ASSERT_TRUE(ReplaceFileContents(existing, ""));
  EXPECT_EQ(TempFolder::Read(existing), "");
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"existing.html", "fresh.html"}));
}

TEST(ReplaceFileContents, RefusesDestinationsItMustNotWriteAndLeavesThemAlone) {
  TempFolder folder;
  folder.Write("keep.txt", "unchanged");
  const std::string readOnly = folder.Write("read-only.html", "read-only page");
  MakeReadOnly(readOnly);
  std::filesystem::create_directory(folder.Root() / "a folder");
  // Longer than the 255 characters common file systems allow in a name.
  const std::string longName(300, 'n');

  const std::string cases[] = {
      "",
      folder.Path("a folder"),
      folder.Path("a folder") + "/",
      readOnly,
      folder.Path("missing folder/page.html"),
      folder.Path(longName + ".html"),
  };
  for (const auto& destination : cases) {
    EXPECT_FALSE(ReplaceFileContents(destination, "page")) << destination;
  }
  EXPECT_EQ(TempFolder::Read(readOnly), "read-only page");
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"a folder", "keep.txt", "read-only.html"}));
  EXPECT_TRUE(std::filesystem::is_empty(folder.Root() / "a folder"));
}

TEST(IsSameFile, ComparesFilesNotSpellings) {
  TempFolder folder;
  const std::string file = folder.Write("same.txt", "x");
  const std::string other = folder.Write("other.txt", "x");
  const std::string respelt = (folder.Root() / "." / "same.txt").string();
  EXPECT_TRUE(IsSameFile(file, file));
  EXPECT_TRUE(IsSameFile(file, respelt));
  EXPECT_FALSE(IsSameFile(file, other));
  EXPECT_FALSE(IsSameFile(file, folder.Path("missing.txt")));
  // A missing file does not count as the same even as itself.
  EXPECT_FALSE(IsSameFile(folder.Path("missing.txt"), folder.Path("missing.txt")));
}

}  // namespace
