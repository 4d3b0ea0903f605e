// A conversion long enough to watch: the window answers, repaints and shows
// the progress meanwhile, starts no command, and Esc or closing the window
// stops the conversion, leaving the old page.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "commands.h"
#include "dropped_files.h"
#include "message_loop.h"
#include "modal_answerer.h"
#include "resource.h"
#include "started_app.h"
#include "temp_folder.h"
#include "text_encoding_items.h"

namespace {

constexpr std::size_t kPieceSize = 64 * 1024, kPieces = 100, kGatePiece = 5;

// A text of kPieces pieces of letters. Its second reading, the one that
// converts, waits before piece kGatePiece until the test opens the gate.
class GatedSource final : public SourceStream {
 public:
  GatedSource(HANDLE reached, HANDLE gate) : reached_(reached), gate_(gate) {}
  bool Read(char* buffer, std::size_t size, std::size_t& got, std::string&) override {
    if (rewound_ && served_ == kGatePiece) {
      SetEvent(reached_);
      WaitForSingleObject(gate_, INFINITE);
    }
    got = served_ < kPieces ? std::min(size, kPieceSize) : 0;
    std::memset(buffer, 'a', got);
    if (got) ++served_;
    return true;
  }
  bool Rewind(std::string&) override {
    rewound_ = true;
    served_ = 0;
    return true;
  }
  bool Identify(SourceIdentity& identity, std::string&) override {
    identity = {};  // the same text every time
    return true;
  }

 private:
  HANDLE reached_, gate_;
  bool rewound_ = false;
  std::size_t served_ = 0;
};

int EnabledButtons(Application& a) {
  int enabled = 0;
  for (iButton* button : {&a.browseSourceButton, &a.browseDestinationButton, &a.convertButton, &a.webSiteButton,
                          &a.aboutButton})
    enabled += IsWindowEnabled(button->window) ? 1 : 0;
  return enabled;
}

// Starts a conversion of a gated source over an old page and runs the window
// until the conversion waits at the gate.
class LongConversion : public testing::Test {
 protected:
  void SetUp() override {
    Application& a = StartedApp();
    files_ = a.environment.files;
    a.environment.files.openSource = [this](const std::string&, std::string&) {
      ++opened_;
      return std::make_unique<GatedSource>(reached_, gate_);
    };
    a.sourceEdit.SetText("C:\\long.txt");
    a.destinationEdit.SetText(page_);
    a.convertButton.Send(BM_CLICK, 0, 0);
    const ULONGLONG limit = GetTickCount64() + 10000;
    while (MsgWaitForMultipleObjects(1, &reached_, FALSE, 50, QS_ALLINPUT) != WAIT_OBJECT_0) {
      PumpMessages();
      ASSERT_LT(GetTickCount64(), limit) << "the conversion did not reach the gate";
    }
    PumpMessages();
  }
  void TearDown() override {
    StopConversion();
    SetEvent(gate_);
    WaitForConversion();
    StartedApp().environment.files = files_;
    CloseHandle(reached_);
    CloseHandle(gate_);
  }

  TempFolder folder_;
  const std::string page_ = folder_.Write("page.html", "old page");
  HANDLE reached_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE gate_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> opened_ = 0;
  FileStreams files_;
};

// Answers the window's messages for up to ms milliseconds, or until done.
template <typename Done>
void PumpFor(ULONGLONG ms, Done done) {
  for (const ULONGLONG until = GetTickCount64() + ms; !done() && GetTickCount64() < until;) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    PumpMessages();
  }
}
void PumpFor(ULONGLONG ms) {
  PumpFor(ms, [] { return false; });
}

void PressInLoop(HWND window, UINT message, WPARAM key) {
  MSG msg{};
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = key;
  msg.lParam = 1;
  HandleMessage(msg);
  PumpMessages();
}

TEST_F(LongConversion, TheWindowAnswersAndShowsTheProgressButStartsNothing) {
  Application& a = StartedApp();
  EXPECT_EQ(EnabledButtons(a), 0);
  const std::string status = a.statusLabel.GetText();
  EXPECT_TRUE(status.ends_with("% were proccessed") && status != "0% were proccessed") << status;
  EXPECT_GT(a.progressBar.Send(PBM_GETPOS, 0, 0), 0);

  RedrawWindow(a.mainWindow.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  PumpMessages();
  EXPECT_FALSE(GetUpdateRect(a.mainWindow.window, nullptr, FALSE)) << "the window was not repainted";
  EXPECT_FALSE(IsHungAppWindow(a.mainWindow.window));

  ModalAnswerer answerer(Dismiss());
  for (const WORD command : {IDM_ABOUT, IDM_CONVERT, IDM_WEB_SITE, IDM_BROWSE_SOURCE, IDM_BROWSE_DESTINATION})
    SendMessageA(a.mainWindow.window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
  PressInLoop(a.titleEdit.window, WM_KEYDOWN, VK_RETURN);
  EXPECT_TRUE(answerer.seen.empty()) << answerer.seen[0].caption;
  EXPECT_EQ(opened_, 1) << "a second conversion started";

  // Tab still moves the focus. Without a focused window the system hands the
  // key to the active window as a system key.
  const HWND focus = GetFocus();
  PressInLoop(focus ? focus : a.mainWindow.window, focus ? WM_KEYDOWN : WM_SYSKEYDOWN, VK_TAB);
  EXPECT_TRUE(GetFocus() && IsChild(a.mainWindow.window, GetFocus()) && IsWindowEnabled(GetFocus()));
}

// The system menu's own items are greyed as the menu opens, and a choice
// that reaches the window all the same changes nothing.
TEST_F(LongConversion, TheSystemMenuWaitsForTheEnd) {
  Application& a = StartedApp();
  const HMENU systemMenu = GetSystemMenu(a.mainWindow.window, FALSE);
  const int position = TextEncodingPosition(systemMenu);
  const auto greyed = [&](UINT item, UINT by) { return (GetMenuState(systemMenu, item, by) & MF_GRAYED) != 0; };
  // Text encoding, Readable page and Line numbers.
  const auto opened = [&] {
    SendMessageA(a.mainWindow.window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(systemMenu), MAKELPARAM(0, TRUE));
    return std::vector<bool>{greyed(static_cast<UINT>(position), MF_BYPOSITION),
                             greyed(IDM_READABLE_PAGE, MF_BYCOMMAND), greyed(IDM_LINE_NUMBERS, MF_BYCOMMAND)};
  };
  EXPECT_EQ(opened(), (std::vector<bool>{true, true, true}));
  const UINT koi8r = TextEncodingCommand("&Cyrillic", "KOI8-R");
  for (const UINT command : {koi8r, UINT{IDM_READABLE_PAGE}}) {
    SendMessageA(a.mainWindow.window, WM_SYSCOMMAND, command, 0);
    SendMessageA(a.mainWindow.window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  }
  EXPECT_EQ(a.environment.legacyCharset, "");
  EXPECT_TRUE(ItemAt(TextEncodingMenu(), 0).state & MFS_CHECKED) << "Detect lost its check";
  EXPECT_EQ(a.pageStyle, PageStyle::Classic);
  EXPECT_FALSE(GetMenuState(systemMenu, IDM_READABLE_PAGE, MF_BYCOMMAND) & MF_CHECKED);
  // The system's own items stay: Close waits for the conversion to stop.
  EXPECT_FALSE(GetMenuState(systemMenu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);

  StopConversion();
  SetEvent(gate_);
  WaitForConversion();
  // Line numbers waits for a readable page.
  EXPECT_EQ(opened(), (std::vector<bool>{false, false, true}));
}

// What the conversion read stays on show: the fields take no typing, the
// switches no clicks and the window no drop, until it has ended.
struct Inputs {
  bool editsWritable, switchesEnabled, acceptsDrops;
  bool operator==(const Inputs&) const = default;
};

Inputs InputsOf(Application& a) {
  Inputs inputs{true, true, (a.mainWindow.GetStyle(true) & WS_EX_ACCEPTFILES) != 0};
  for (iEdit* edit : {&a.sourceEdit, &a.destinationEdit, &a.titleEdit})
    inputs.editsWritable = inputs.editsWritable && !(edit->GetStyle(false) & ES_READONLY);
  for (iCheckBox* box : {&a.preTagSwitch, &a.brTagsSwitch, &a.spacesSwitch, &a.angleBracketsSwitch, &a.quotesSwitch,
                         &a.ampersandsSwitch})
    inputs.switchesEnabled = inputs.switchesEnabled && IsWindowEnabled(box->window);
  return inputs;
}

TEST_F(LongConversion, TheFieldsTheSwitchesAndDropsWaitUntilItHasEnded) {
  Application& a = StartedApp();
  EXPECT_EQ(InputsOf(a), (Inputs{false, false, false}));
  TempFolder other;
  const std::wstring dropped = other.Root().wstring() + L"\\dropped.txt";
  const HDROP drop = MakeDrop({dropped});
  SendMessageA(a.mainWindow.window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
  EXPECT_EQ(GlobalFlags(drop), UINT{GMEM_INVALID_HANDLE}) << "the drop was not released";
  SetFocus(a.sourceEdit.window);
  PressInLoop(a.sourceEdit.window, WM_CHAR, 'x');
  EXPECT_EQ(a.sourceEdit.GetText(), "C:\\long.txt");
  EXPECT_EQ(a.destinationEdit.GetText(), page_);

  StopConversion();
  SetEvent(gate_);
  WaitForConversion();
  EXPECT_EQ(InputsOf(a), (Inputs{true, true, true}));
}

// Logging off: the system asks, the program agrees, and before it is ended
// the conversion has stopped and taken its unfinished page away.
TEST_F(LongConversion, TheSessionsEndStopsItAndTakesTheUnfinishedPageAway) {
  Application& a = StartedApp();
  EXPECT_EQ(folder_.Entries().size(), 2u) << "no unfinished page beside the old one";
  EXPECT_TRUE(SendMessageA(a.mainWindow.window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
  // The read at the gate returns a moment later, as a slow disk's does.
  std::thread opener([this] {
    Sleep(300);
    SetEvent(gate_);
  });
  SendMessageA(a.mainWindow.window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  opener.join();
  EXPECT_FALSE(ConversionRunning());
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"page.html"});
  EXPECT_EQ(TempFolder::Read(page_), "old page");
  EXPECT_EQ(a.statusLabel.GetText(), "Conversion stopped");
}

TEST_F(LongConversion, EscStopsItAndTheOldPageStays) {
  Application& a = StartedApp();
  ModalAnswerer answerer(Dismiss());
  PressInLoop(GetFocus() ? GetFocus() : a.mainWindow.window, WM_KEYDOWN, VK_ESCAPE);
  SetEvent(gate_);
  WaitForConversion();
  EXPECT_EQ(a.statusLabel.GetText(), "Conversion stopped");
  EXPECT_EQ(a.progressBar.Send(PBM_GETPOS, 0, 0), 0) << "the bar still shows the stopped conversion's progress";
  EXPECT_TRUE(answerer.seen.empty()) << answerer.seen[0].text;
  EXPECT_EQ(EnabledButtons(a), 5);
  EXPECT_EQ(TempFolder::Read(page_), "old page");
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"page.html"});
}

// Closing waits for the conversion to stop: the window is destroyed only
// then. (The hook keeps it, for the tests after this one.)
HWND destroyed;
bool runningAtDestroy;
LRESULT CALLBACK KeepMainWindow(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_DESTROYWND && reinterpret_cast<HWND>(wParam) == StartedApp().mainWindow.window) {
    destroyed = reinterpret_cast<HWND>(wParam);
    runningAtDestroy = ConversionRunning();
    return 1;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(LongConversion, ClosingTheWindowStopsItAndClosesOnceItHasStopped) {
  Application& a = StartedApp();
  destroyed = nullptr;
  const HHOOK hook = SetWindowsHookExA(WH_CBT, KeepMainWindow, nullptr, GetCurrentThreadId());
  SendMessageA(a.mainWindow.window, WM_CLOSE, 0, 0);
  PumpMessages();
  EXPECT_EQ(destroyed, nullptr) << "the window closed while the conversion ran";
  SetEvent(gate_);
  WaitForConversion();
  UnhookWindowsHookEx(hook);
  a.closeWhenStopped = false;
  EXPECT_EQ(destroyed, a.mainWindow.window);
  EXPECT_FALSE(runningAtDestroy);
  EXPECT_EQ(a.statusLabel.GetText(), "Conversion stopped");
  EXPECT_EQ(TempFolder::Read(page_), "old page");
}

}  // namespace

namespace {

// A pipe that nobody writes to, as a device or an idle FIFO is: reading it
// blocks in the system. Esc or closing still ends the conversion in a few
// seconds, as a stopped one ends.
TEST(BlockedRead, EscOrClosingStopsTheConversionWithinSeconds) {
  Application& a = StartedApp();
  const struct {
    const char* way;
    bool close;
  } ways[] = {{"Esc", false}, {"closing", true}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    const std::string pipe = "\\\\.\\pipe\\tessary-test-" + std::to_string(GetCurrentProcessId());
    const HANDLE server = CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096,
                                           4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    TempFolder folder;
    const std::string page = folder.Write("page.html", "old page");
    a.sourceEdit.SetText(pipe);
    a.destinationEdit.SetText(page);
    ModalAnswerer answerer(Dismiss());
    a.convertButton.Send(BM_CLICK, 0, 0);
    // Long enough for the read to block.
    PumpFor(500);
    ASSERT_TRUE(ConversionRunning());
    EXPECT_EQ(a.statusLabel.GetText(), "Reading file");
    destroyed = nullptr;
    const HHOOK hook = SetWindowsHookExA(WH_CBT, KeepMainWindow, nullptr, GetCurrentThreadId());
    if (way.close)
      SendMessageA(a.mainWindow.window, WM_CLOSE, 0, 0);
    else
      PressInLoop(GetFocus() ? GetFocus() : a.mainWindow.window, WM_KEYDOWN, VK_ESCAPE);
    PumpFor(3000, [] { return !ConversionRunning(); });
    EXPECT_FALSE(ConversionRunning()) << "still running 3 s after the stop was asked for";
    UnhookWindowsHookEx(hook);
    a.closeWhenStopped = false;
    EXPECT_EQ(destroyed, way.close ? a.mainWindow.window : nullptr);
    EXPECT_EQ(a.statusLabel.GetText(), "Conversion stopped");
    EXPECT_TRUE(answerer.seen.empty()) << answerer.seen[0].text;
    EXPECT_EQ(EnabledButtons(a), 5);
    EXPECT_EQ(TempFolder::Read(page), "old page");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"page.html"});
    // The read was cancelled and the pipe let go, not left blocking.
    DWORD written = 0;
    EXPECT_FALSE(WriteFile(server, "x", 1, &written, nullptr)) << "the pipe is still open";
    CloseHandle(server);
  }
}

// A read that blocks where no cancelling reaches it, the system's or here an
// event's.
class StuckSource final : public SourceStream {
 public:
  explicit StuckSource(HANDLE release) : release_(release) {}
  bool Read(char*, std::size_t, std::size_t& got, std::string&) override {
    WaitForSingleObject(release_, INFINITE);
    got = 0;
    return true;
  }
  bool Rewind(std::string&) override { return true; }
  bool Identify(SourceIdentity& identity, std::string&) override {
    identity = {};
    return true;
  }

 private:
  HANDLE release_;
};

// Such a conversion is left on its thread: the window stops waiting for it
// within 3 s and converts again, and the conversion, once its read returns,
// stops without touching the window and takes its unfinished page away.
TEST(BlockedRead, AReadThatCannotBeCancelledIsLeftToItself) {
  Application& a = StartedApp();
  const FileStreams files = a.environment.files;
  const HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  a.environment.files.openSource = [release](const std::string&, std::string&) {
    return std::make_unique<StuckSource>(release);
  };
  TempFolder folder;
  const std::string page = folder.Write("page.html", "old page");
  a.sourceEdit.SetText("C:\\stuck.txt");
  a.destinationEdit.SetText(page);
  ModalAnswerer answerer(AnswerWith(IDNO));
  a.convertButton.Send(BM_CLICK, 0, 0);
  PumpFor(300);
  ASSERT_EQ(folder.Entries().size(), 2u) << "no unfinished page beside the old one";
  a.environment.files = files;
  PressInLoop(GetFocus() ? GetFocus() : a.mainWindow.window, WM_KEYDOWN, VK_ESCAPE);
  PumpFor(3000, [] { return !ConversionRunning(); });
  EXPECT_FALSE(ConversionRunning()) << "still running 3 s after the stop was asked for";
  EXPECT_EQ(a.statusLabel.GetText(), "Conversion stopped");
  EXPECT_EQ(a.progressBar.Send(PBM_GETPOS, 0, 0), 0);
  EXPECT_EQ(EnabledButtons(a), 5);
  EXPECT_FALSE(a.sourceEdit.GetStyle(false) & ES_READONLY);

  // Another conversion meanwhile, then the read returns.
  TempFolder other;
  a.sourceEdit.SetText(other.Write("notes.txt", "text"));
  a.destinationEdit.SetText(other.Path("notes.html"));
  a.convertButton.Send(BM_CLICK, 0, 0);
  WaitForConversion();
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text, "Show dest. file?");
  SetEvent(release);
  const std::string status = a.statusLabel.GetText();
  PumpFor(2000, [&] { return folder.Entries().size() <= 1; });
  PumpMessages();
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"page.html"});
  EXPECT_EQ(TempFolder::Read(page), "old page");
  EXPECT_EQ(a.statusLabel.GetText(), status) << "the abandoned conversion still reached the window";
  EXPECT_EQ(answerer.seen.size(), 1u);
  EXPECT_FALSE(ConversionRunning());
  CloseHandle(release);
}

}  // namespace
