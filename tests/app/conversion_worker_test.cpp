// The conversion on its own thread: every feedback call reaches the window's
// feedback on the window's thread, in the conversion's order; a stop asked
// for is answered from the flag; and a failure on the window's side reaches
// the conversion, which reports memory that ran out.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>

#include "conversion_worker.h"
#include "recording_feedback.h"
#include "system_file_streams.h"
#include "temp_folder.h"
#include "window_thread_feedback.h"

namespace {

// Records the calls and notes any made on another thread than the window's.
class WindowFeedback final : public RecordingFeedback {
 public:
  bool throwOnRead = false;
  bool throwOnError = false;
  int callsOnOtherThreads = 0;

  ConversionRequest ReadRequest() override {
    Note();
    if (throwOnRead) throw std::bad_alloc();
    return RecordingFeedback::ReadRequest();
  }
  void ShowStatus(const std::string& text) override {
    Note();
    RecordingFeedback::ShowStatus(text);
  }
  void ShowProgress(unsigned percent) override {
    Note();
    RecordingFeedback::ShowProgress(percent);
  }
  void EnableCommands(bool on) override {
    Note();
    RecordingFeedback::EnableCommands(on);
  }
  void ShowError(const ConversionError& error) override {
    Note();
    RecordingFeedback::ShowError(error);
    if (throwOnError) throw std::bad_alloc();
  }
  bool AskYesNo(QuestionKind question) override {
    Note();
    return RecordingFeedback::AskYesNo(question);
  }
  void OpenDocument(const std::string& path) override {
    Note();
    RecordingFeedback::OpenDocument(path);
  }

 private:
  void Note() { callsOnOtherThreads += GetCurrentThreadId() != windowThread_; }
  const DWORD windowThread_ = GetCurrentThreadId();
};

// A window of the test's own thread that runs the sent calls and notes the end.
bool ended;
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunSentCall) RunSentCall(lParam);
  if (message == kConversionEnded) ended = true;
  return DefWindowProcA(window, message, wParam, lParam);
}

class Worker : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.lpszClassName = "WorkerTestWindow";
    RegisterClassA(&windowClass);
    window_ = CreateWindowExA(0, "WorkerTestWindow", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    environment_.files = SystemFileStreams();
    ended = false;
  }
  void TearDown() override { DestroyWindow(window_); }

  // Runs the window's messages until the conversion has ended, and finishes it.
  std::optional<ConversionState> RunToTheEnd() {
    MSG message;
    while (!ended && GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    return worker_.Finish();
  }

  HWND window_{};
  ConversionEnvironment environment_;
  WindowFeedback feedback_;
  ConversionWorker worker_;
  TempFolder folder_;
};

TEST_F(Worker, EveryCallIsMadeOnTheWindowsThreadInOrder) {
  feedback_.request = {folder_.Write("notes.txt", "a < b"), folder_.Path("notes.html"), kStartupOptions, ""};
  worker_.Start(window_, feedback_, environment_);
  EXPECT_TRUE(worker_.Running());
  const std::optional<ConversionState> state = RunToTheEnd();
  EXPECT_FALSE(worker_.Running());
  ASSERT_TRUE(state);
  EXPECT_EQ(state->request.destinationPath, folder_.Path("notes.html"));
  EXPECT_EQ(feedback_.callsOnOtherThreads, 0);
  ASSERT_EQ(feedback_.calls.size(), 7u);
  EXPECT_EQ(feedback_.calls[0], "read request");
  EXPECT_EQ(feedback_.calls[3], "disable");
  EXPECT_EQ(feedback_.calls[6], "ask Show dest. file?");
  EXPECT_EQ(TempFolder::Read(folder_.Path("notes.html")), "<HTML><BODY>\r\na &lt; b</BODY></HTML>");
}

TEST_F(Worker, AStopAskedForEndsTheConversionBeforeItsFirstPiece) {
  feedback_.request = {folder_.Write("notes.txt", "text"), folder_.Write("notes.html", "old page"), kStartupOptions,
                       ""};
  worker_.Start(window_, feedback_, environment_);
  // The conversion waits for the window to read its request.
  worker_.RequestStop();
  ASSERT_TRUE(RunToTheEnd());
  EXPECT_EQ(feedback_.calls.back(), "enable");
  EXPECT_NE(std::find(feedback_.calls.begin(), feedback_.calls.end(), "status Conversion stopped"),
            feedback_.calls.end());
  EXPECT_EQ(TempFolder::Read(folder_.Path("notes.html")), "old page");
}

TEST_F(Worker, ARequestThatCannotBeReadIsReportedAsMemoryRunOut) {
  feedback_.throwOnRead = true;
  worker_.Start(window_, feedback_, environment_);
  EXPECT_FALSE(RunToTheEnd()) << "a conversion that never read its request gave a state";
  EXPECT_EQ(feedback_.calls, (std::vector<std::string>{"error Not enough memory to convert source file", "enable"}));
  EXPECT_EQ(feedback_.callsOnOtherThreads, 0);
}

// Out of memory for the buffers, then again for the box that says so: the
// commands, disabled for the conversion, still come back.
TEST_F(Worker, TheCommandsComeBackWhenAFailureCannotBeReported) {
  feedback_.request = {folder_.Write("notes.txt", "text"), folder_.Path("notes.html"), kStartupOptions, ""};
  feedback_.throwOnError = true;
  environment_.files.openPage = [](const std::string&, std::string&) -> std::unique_ptr<PageStream> {
    throw std::bad_alloc();
  };
  worker_.Start(window_, feedback_, environment_);
  RunToTheEnd();
  EXPECT_NE(std::find(feedback_.calls.begin(), feedback_.calls.end(), "disable"), feedback_.calls.end());
  EXPECT_EQ(feedback_.calls.back(), "enable");
  EXPECT_EQ(feedback_.callsOnOtherThreads, 0);
}

}  // namespace
