/*
 * Reads a source to its end, rewinds it and reads it again through the same stream, taking its
 * identity before, between and after a rewrite of the file on disk.
 */
#include "source_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "temp_folder.h"

namespace {

std::string ReadToEnd(SourceStream& source) {
  std::string text, reason;
  // Smaller than the 10-byte text, so one reading takes several calls.
  char buffer[7];
  for (std::size_t got; source.Read(buffer, sizeof buffer, got, reason) && got > 0;) text.append(buffer, got);
  return text;
}

// The identity after a reading is the one before it, until the file is
// written: then its modification time tells, whatever the size.
TEST(SourceFile, ReadsTwiceAndTellsARewriteByItsIdentity) {
  TempFolder folder;
  const std::string path = folder.Write("notes.txt", "first text");
  std::string reason;
  const auto source = OpenSourceFile(path, reason);
  ASSERT_TRUE(source) << reason;
  SourceIdentity before, again, after;
  ASSERT_TRUE(source->Identify(before, reason)) << reason;
  EXPECT_EQ(before.size, 10u);
  EXPECT_EQ(ReadToEnd(*source), "first text");
  ASSERT_TRUE(source->Rewind(reason)) << reason;
  EXPECT_EQ(ReadToEnd(*source), "first text");
  ASSERT_TRUE(source->Identify(again, reason)) << reason;
  EXPECT_EQ(again, before);

  const auto modified = std::filesystem::last_write_time(path);
  // Opening for both in and out keeps the content: F overwrites the first byte and the size stays
  // 10.
  std::fstream(path, std::ios::in | std::ios::out | std::ios::binary) << "F";
  // The time is moved on by hand, as a coarse clock could give the rewrite the old one.
  std::filesystem::last_write_time(path, modified + std::chrono::seconds(1));
  ASSERT_TRUE(source->Identify(after, reason)) << reason;
  EXPECT_EQ(after.size, before.size);
  EXPECT_NE(after, before);
}

}  // namespace
