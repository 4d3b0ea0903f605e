#include "page_body.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "recording_feedback.h"
#include "threads_available.h"

namespace {

// A page that counts what it is given and notes the threads that give it.
class ThreadNotingPage final : public PageStream {
 public:
  bool Write(const char*, std::size_t size, std::string&) override {
    threads.push_back(std::this_thread::get_id());
    size_ += size;
    return true;
  }
  bool Commit(std::string&) override { return true; }

  std::vector<std::thread::id> threads;
  std::uint64_t size_ = 0;
};

// Only a text long enough gets the writer thread, and only where the
// environment allows it; any other page is written by the converting thread.
TEST(PageBody, WritesOnAThreadOnlyALongText) {
  const struct {
    std::uint64_t textSize;
    bool allowed;
    bool onThread;
  } cases[] = {
      {PageBody::kThreadFrom - 1, true, false},
      {PageBody::kThreadFrom, true, ThreadsAvailable()},
      {PageBody::kThreadFrom, false, false},
  };
  const std::string piece(PageBody::kMostPiece, 'a');
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.textSize) + (c.allowed ? ", thread allowed" : ""));
    RecordingFeedback feedback;
    ConversionEnvironment environment;
    environment.pageWriterThread = c.allowed;
    ThreadNotingPage page;
    {
      PageBody body(kStartupOptions, feedback, TextEncoding::Ascii, "", c.textSize, page, environment);
      for (std::uint64_t left = c.textSize; left != 0;) {
        const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(left, piece.size()));
        ASSERT_FALSE(body.Add(piece.data(), size));
        left -= size;
      }
      ASSERT_FALSE(body.Finish());
    }
    EXPECT_EQ(page.size_, c.textSize);
    const std::thread::id caller = std::this_thread::get_id();
    EXPECT_EQ(std::any_of(page.threads.begin(), page.threads.end(), [&](auto id) { return id != caller; }),
              c.onThread);
  }
}

}  // namespace
