#include "overlapped_page.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "threads_available.h"

// Allocations on a thread that sets this fail from then on: the memory of
// the whole program may run out at any moment.
thread_local bool allocationsFail = false;

void* operator new(std::size_t size) {
  if (!allocationsFail) {
    if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
  }
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

constexpr std::size_t kRoom = 4096;

// A page that keeps what it is given, slowly, and can be made to fail at
// one write, or to run out of memory there.
class SlowPage final : public PageStream {
 public:
  explicit SlowPage(std::size_t failingWrite = 0, bool throws = false)
      : failingWrite_(failingWrite), throws_(throws) {}
  bool Write(const char* data, std::size_t size, std::string& reason) override {
    threads.push_back(std::this_thread::get_id());
    sizes.push_back(size);
    // Time for a caller that fills the buffer being written to spoil it.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (sizes.size() == failingWrite_) {
      if (throws_) throw std::bad_alloc();
      reason = "No space left on device";
      return false;
    }
    text.append(data, size);
    return true;
  }
  bool Commit(std::string&) override { return true; }

  std::string text;
  std::vector<std::size_t> sizes;
  std::vector<std::thread::id> threads;

 private:
  std::size_t failingWrite_;
  bool throws_;
};

// On the thread or in turn, the page gets batches of at least batchSize
// bytes but the last; where a thread was asked for and none can be had,
// each write as it comes.
TEST(OverlappedPage, WritesBatchesWhileTheNextIsFilled) {
  constexpr std::size_t kBatch = 3000;
  for (const bool threaded : {false, true}) {
    const bool onThread = threaded && ThreadsAvailable();
    const bool batched = onThread || !threaded;
    SlowPage page;
    std::string expected;
    std::vector<std::size_t> sizes;
    {
      OverlappedPage overlapped(page, kRoom, kBatch, threaded);
      for (std::size_t k = 0; k < 40; ++k) {
        const std::size_t size = k * 397 % kRoom;
        std::memset(overlapped.Buffer(), static_cast<char>('a' + k % 26), size);
        expected.append(size, static_cast<char>('a' + k % 26));
        sizes.push_back(size);
        std::string reason;
        ASSERT_TRUE(overlapped.Write(size, reason));
      }
      std::string reason;
      EXPECT_TRUE(overlapped.Finish(reason));
      EXPECT_TRUE(page.text == expected) << "threaded " << threaded;
    }
    if (batched) {
      for (std::size_t k = 0; k + 1 < page.sizes.size(); ++k) EXPECT_GE(page.sizes[k], kBatch) << k;
    } else {
      EXPECT_EQ(page.sizes, sizes);
    }
    const std::thread::id caller = std::this_thread::get_id();
    for (const std::thread::id writer : page.threads) EXPECT_EQ(writer != caller, onThread);
  }
}

TEST(OverlappedPage, ReportsAFailedWriteAndWritesNoMore) {
  for (const bool threaded : {false, true}) {
    for (const std::size_t failing : {1u, 2u, 3u}) {
      SlowPage page(failing);
      OverlappedPage overlapped(page, kRoom, 1, threaded);
      std::string reason;
      bool failed = false;
      for (int k = 0; k < 3 && !failed; ++k) failed = !overlapped.Write(10, reason);
      if (!failed) failed = !overlapped.Finish(reason);
      EXPECT_TRUE(failed) << "threaded " << threaded << ", failing " << failing;
      EXPECT_EQ(reason, "No space left on device");
      // Without the thread the failure is seen at once; with it, at the
      // next hand-over at the latest.
      EXPECT_EQ(page.sizes.size(), failing);
    }
  }
}

// A failure on the thread stops the caller at its next write, though the
// batch being filled is far from whole.
TEST(OverlappedPage, StopsAtTheWriteAfterAFailure) {
  if (!ThreadsAvailable()) GTEST_SKIP() << "no threads";
  SlowPage page(1);
  OverlappedPage overlapped(page, kRoom, 1000, true);
  std::string reason;
  ASSERT_TRUE(overlapped.Write(1000, reason));
  bool failed = false;
  for (int k = 0; k < 1000000 && !failed; ++k) {
    failed = !overlapped.Write(0, reason);
    std::this_thread::yield();
  }
  EXPECT_TRUE(failed);
  EXPECT_EQ(reason, "No space left on device");
}

// What a write throws on the thread reaches the caller, as it does without
// the thread.
TEST(OverlappedPage, PassesOnWhatAWriteThrows) {
  for (const bool threaded : {false, true}) {
    SlowPage page(2, true);
    OverlappedPage overlapped(page, kRoom, 1, threaded);
    std::string reason;
    EXPECT_THROW(
        {
          for (int k = 0; k < 3; ++k) overlapped.Write(10, reason);
          overlapped.Finish(reason);
        },
        std::bad_alloc)
        << "threaded " << threaded;
    EXPECT_EQ(page.sizes.size(), 2u);
  }
}

// A write that fails on the thread just as the memory runs out there is
// reported with its reason; the thread keeps its reason without a copy.
TEST(OverlappedPage, ReportsAFailedWriteWhenTheMemoryHasRunOut) {
  if (!ThreadsAvailable()) GTEST_SKIP() << "no threads";
  class FailingPage final : public PageStream {
   public:
    bool Write(const char*, std::size_t, std::string& reason) override {
      reason = std::string(200, 'r');
      allocationsFail = true;
      return false;
    }
    bool Commit(std::string&) override { return true; }
  } page;
  OverlappedPage overlapped(page, kRoom, 1, true);
  std::string reason;
  const bool written = overlapped.Write(10, reason) && overlapped.Finish(reason);
  EXPECT_FALSE(written);
  EXPECT_EQ(reason, std::string(200, 'r'));
}

// The processor time this process has used so far, in seconds.
double ProcessorSeconds() {
#ifdef _WIN32
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  const auto seconds = [](const FILETIME& time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime) * 1e-7;
  };
  return seconds(kernel) + seconds(user);
#else
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
#endif
}

// Behind a slow disk both threads sleep while they wait, rather than spin:
// the processor time stays a small part of the time the writes take.
TEST(OverlappedPage, WaitsForASlowDiskAsleep) {
  if (!ThreadsAvailable()) GTEST_SKIP() << "no threads";
  class SlowDisk final : public PageStream {
   public:
    bool Write(const char*, std::size_t, std::string&) override {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      return true;
    }
    bool Commit(std::string&) override { return true; }
  } page;
  const auto start = std::chrono::steady_clock::now();
  const double processorAtStart = ProcessorSeconds();
  {
    OverlappedPage overlapped(page, kRoom, 1, true);
    std::string reason;
    for (int k = 0; k < 20; ++k) ASSERT_TRUE(overlapped.Write(10, reason)) << reason;
    ASSERT_TRUE(overlapped.Finish(reason)) << reason;
  }
  const double processor = ProcessorSeconds() - processorAtStart;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(processor, wall / 4) << processor << " s of processor time in " << wall << " s";
}

}  // namespace
