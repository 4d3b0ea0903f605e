/*
 * Writes pages into a temporary folder through a stream that is opened, written, perhaps restarted
 * and then committed, and reads the folder back. The tests hold that a destination keeps its old
 * content until a commit succeeds, and after a refusal or a dropped stream. Comparing the folder's
 * whole listing as well as the page shows up any temporary file left behind. The last test
 * compares paths as files.
 */
#include "page_file.h"

#include <gtest/gtest.h>

#include "page_file_fixture.h"
#include "same_bytes.h"
#include "same_file.h"

namespace {

using PageFile = PageFileTest;

// Clears the write bits and keeps the rest, so the test can still read the file back to see that
// it is unchanged.
void MakeReadOnly(const std::string& path) {
  std::filesystem::permissions(path, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
}

// Each TEST_P here runs once per naming mode and must give the same results in both.
INSTANTIATE_TEST_SUITE_P(Naming, PageFile, testing::Values(Naming::UnnamedWherePossible, Naming::NamedOnly));

TEST_P(PageFile, WritesNewAndExistingFilesWhole) {
  // The length 9 is given because the literal holds a NUL: 6 characters, the NUL, CR and LF.
  // Without it the string would stop after 6.
  const std::string page = std::string("<HTML>\0\r\n", 9) + std::string(5 << 20, 'x');
  const std::string fresh = folder.Path("fresh.html");
  ASSERT_TRUE(WritePage(fresh, page)) << reason;
  EXPECT_TRUE(SameBytes(TempFolder::Read(fresh), page));

  // A 10 MiB page gives way to 5 bytes and then to none: overwriting without truncating would
  // leave a tail of o's.
  const std::string existing = folder.Write("existing.html", std::string(10 << 20, 'o'));
  ASSERT_TRUE(WritePage(existing, "short")) << reason;
  EXPECT_TRUE(SameBytes(TempFolder::Read(existing), "short"));
  ASSERT_TRUE(WritePage(existing, "")) << reason;
  EXPECT_TRUE(SameBytes(TempFolder::Read(existing), ""));
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"existing.html", "fresh.html"}));
}

// Begun again, a page holds only what was written since, however much came
// before.
TEST_P(PageFile, BegunAgainHoldsOnlyWhatFollows) {
  const std::string destination = folder.Write("page.html", "old page");
  auto stream = Open(destination);
  ASSERT_TRUE(stream) << reason;
  EXPECT_TRUE(stream->CanRestart());
  const std::string abandoned(3 << 20, 'x');
  ASSERT_TRUE(stream->Write(abandoned.data(), abandoned.size(), reason)) << reason;
  ASSERT_TRUE(stream->Restart(reason)) << reason;
  // Had the second restart kept the 3 bytes before it, the page would read newnewer.
  ASSERT_TRUE(stream->Write("new", 3, reason) && stream->Restart(reason) && stream->Write("newer", 5, reason));
  ASSERT_TRUE(stream->Commit(reason)) << reason;
  EXPECT_EQ(TempFolder::Read(destination), "newer");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"page.html"});
}

TEST_P(PageFile, RefusesDestinationsItMustNotWriteAndLeavesThemAlone) {
  folder.Write("keep.txt", "unchanged");
  const std::string readOnly = folder.Write("read-only.html", "read-only page");
  MakeReadOnly(readOnly);
  std::filesystem::create_directory(folder.Root() / "a folder");
  // With its extension this makes 305 characters, over the 255 that common file systems allow in
  // one name.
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
    EXPECT_FALSE(WritePage(destination, "page")) << destination;
    EXPECT_NE(reason, "") << destination;
  }
  EXPECT_EQ(TempFolder::Read(readOnly), "read-only page");
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"a folder", "keep.txt", "read-only.html"}));
  EXPECT_TRUE(std::filesystem::is_empty(folder.Root() / "a folder"));
}

TEST_P(PageFile, PageNotCommittedLeavesTheOldPageAndNoFile) {
  const std::string existing = folder.Write("page.html", "old page");
  {
    auto stream = Open(existing);
    ASSERT_TRUE(stream) << reason;
    ASSERT_TRUE(stream->Write("new", 3, reason)) << reason;
  }
  {
    auto stream = Open(folder.Path("new.html"));
    ASSERT_TRUE(stream) << reason;
  }
  EXPECT_EQ(TempFolder::Read(existing), "old page");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"page.html"});
}

TEST_P(PageFile, DestinationThatBecameAFolderMeanwhileIsLeftAlone) {
  const std::string destination = folder.Path("page.html");
  auto stream = Open(destination);
  ASSERT_TRUE(stream) << reason;
  ASSERT_TRUE(stream->Write("new", 3, reason)) << reason;
  // The folder appears after Open has accepted the path, so it is left to Commit to refuse it.
  std::filesystem::create_directory(destination);
  EXPECT_FALSE(stream->Commit(reason));
  EXPECT_NE(reason, "");
  // The stream goes before the folder is listed, as its temporary file may last as long as it
  // does.
  stream.reset();
  EXPECT_TRUE(std::filesystem::is_directory(destination));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"page.html"});
}

TEST_P(PageFile, OfTwoWritersAtOnceOneWinsWhole) {
  const std::string destination = folder.Write("page.html", "old page");
  const std::string first(3 << 20, 'a'), second(2 << 20, 'b');
  auto one = Open(destination);
  auto two = Open(destination);
  ASSERT_TRUE(one && two) << reason;
  // Writes alternate in 1 MiB pieces at offsets 0, 1 and 2 MiB; the third goes to one alone, as
  // second ends at 2 MiB. Both sizes must stay multiples of the piece, or the last write would
  // read past the string.
  for (std::size_t done = 0; done < first.size(); done += 1 << 20) {
    ASSERT_TRUE(one->Write(first.data() + done, 1 << 20, reason)) << reason;
    if (done < second.size()) {
      ASSERT_TRUE(two->Write(second.data() + done, 1 << 20, reason)) << reason;
    }
  }
  ASSERT_TRUE(two->Commit(reason)) << reason;
  EXPECT_TRUE(SameBytes(TempFolder::Read(destination), second));
  ASSERT_TRUE(one->Commit(reason)) << reason;
  EXPECT_TRUE(SameBytes(TempFolder::Read(destination), first));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"page.html"});
}

// Windows refuses paths of MAX_PATH (260) characters and more in its ANSI
// calls, and the temporary name is longer than a short page name: every
// length around the limit must convert.
TEST_P(PageFile, WritesDestinationsAroundTheShortPathLimit) {
  const std::string root = std::filesystem::absolute(folder.Root()).string();
  const std::string name = "p.html";
  for (std::size_t length = 246; length <= 262; ++length) {
    // The 2 counts the separators around the folder name. With a root of 40 characters and length
    // 246, 246 - 40 - 2 - 6 gives 198 f's. The root must stay under 238 characters, or the
    // unsigned result reaches zero or wraps.
    const std::filesystem::path pageFolder = root + "/" + std::string(length - root.size() - 2 - name.size(), 'f');
    std::filesystem::create_directory(pageFolder);
    const std::string destination = (pageFolder / name).string();
    ASSERT_EQ(destination.size(), length);
    EXPECT_TRUE(WritePage(destination, "page " + std::to_string(length))) << length << ": " << reason;
    EXPECT_EQ(TempFolder::Read(destination), "page " + std::to_string(length));
    std::filesystem::remove_all(pageFolder);
  }
}

TEST(IsSameFile, ComparesFilesNotSpellings) {
  TempFolder folder;
  const std::string file = folder.Write("same.txt", "x");
  // The same text as in the first file, so that comparing contents would not pass.
  const std::string other = folder.Write("other.txt", "x");
  const std::string respelt = (folder.Root() / "." / "same.txt").string();
  EXPECT_TRUE(IsSameFile(file, file));
  EXPECT_TRUE(IsSameFile(file, respelt));
  EXPECT_FALSE(IsSameFile(file, other));
  EXPECT_FALSE(IsSameFile(file, folder.Path("missing.txt")));
  EXPECT_FALSE(IsSameFile(folder.Path("missing.txt"), folder.Path("missing.txt")));
}

}  // namespace
