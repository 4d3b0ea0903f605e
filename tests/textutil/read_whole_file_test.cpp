/*
 * Writes files into a temporary folder and reads them back through ReadWholeFile, then gives it
 * paths that cannot be read.
 */
#include "textutil/read_whole_file.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

TEST(ReadWholeFile, KeepsEveryByte) {
  TempFolder folder;
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  // The explicit length keeps the zero byte; without it the string would end after abcd.
  const std::string cases[] = {
      "",
      "plain text\r\nwith CR LF\r\n",
      std::string("abcd\0efgh", 9),
      std::string(3, '\0'),
      everyByte + everyByte,
      std::string(3 << 20, '\xe9'),
  };
  for (const auto& contents : cases) {
    const std::string path = folder.Write("source.txt", contents);
    // Text left in the string shows that a read replaces the old contents, even with those of an
    // empty file.
    std::string text = "left over";
    ASSERT_TRUE(ReadWholeFile(path, text));
    EXPECT_EQ(text, contents);
  }
}

TEST(ReadWholeFile, FailsWithAnEmptyTextWhenTheFileCannotBeRead) {
  TempFolder folder;
  const std::string cases[] = {folder.Path("missing.txt"), "", folder.Root().string(),
                               folder.Path("no-such-folder/file.txt")};
  for (const auto& path : cases) {
    std::string text = "left over";
    EXPECT_FALSE(ReadWholeFile(path, text)) << path;
    EXPECT_EQ(text, "") << path;
  }
}
