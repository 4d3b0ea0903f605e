#include "modal_answerer.h"

#include <dlgs.h>
#include <gtest/gtest.h>

namespace {

thread_local ModalAnswerer* current = nullptr;

// Ids of the timers set on the windows answered; far from any of the system's own.
constexpr UINT_PTR kAnswerTimer = 0x7A01, kWatchdogTimer = 0x7A02;

std::string TextOf(HWND window) {
  char text[4096] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string ClassOf(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

BOOL CALLBACK NoteChild(HWND child, LPARAM lParam) {
  SeenModal& seen = *reinterpret_cast<SeenModal*>(lParam);
  if (!IsWindowVisible(child)) return TRUE;
  const std::string kind = ClassOf(child);
  const LONG style = GetWindowLongA(child, GWL_STYLE);
  if (_stricmp(kind.c_str(), "Static") == 0) {
    if ((style & SS_TYPEMASK) == SS_ICON) {
      seen.hasIcon = seen.hasIcon || SendMessageA(child, STM_GETICON, 0, 0) != 0;
    } else if (const std::string text = TextOf(child); !text.empty()) {
      seen.text += seen.text.empty() ? text : "\n" + text;
    }
  } else if (_stricmp(kind.c_str(), "Button") == 0) {
    seen.buttonIds.insert(GetDlgCtrlID(child));
  }
  return TRUE;
}

SeenModal Look(HWND window) {
  SeenModal modal;
  modal.caption = TextOf(window);
  modal.owner = GetWindow(window, GW_OWNER);
  modal.ownerEnabled = modal.owner && IsWindowEnabled(modal.owner);
  GetWindowRect(window, &modal.rect);
  ClientToScreen(window, &modal.clientOrigin);
  EnumChildWindows(window, NoteChild, reinterpret_cast<LPARAM>(&modal));
  return modal;
}

}  // namespace

ModalAnswerer::ModalAnswerer(Answer answer)
    : answer_(std::move(answer)), hook_(SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId())) {
  current = this;
}

ModalAnswerer::~ModalAnswerer() {
  UnhookWindowsHookEx(hook_);
  current = nullptr;
}

// A window is looked at and answered only once its modal loop runs, when it
// is laid out and shown. The timers belong to the window and end with it.
LRESULT CALLBACK ModalAnswerer::Hook(int code, WPARAM wParam, LPARAM lParam) {
  const HWND window = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_ACTIVATE && current && ClassOf(window) == "#32770" && current->known_.insert(window).second)
    SetTimer(window, kAnswerTimer, 10, AnswerLater);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK ModalAnswerer::AnswerLater(HWND window, UINT, UINT_PTR timer, DWORD) {
  KillTimer(window, timer);
  if (!current) return;
  current->seen.push_back(Look(window));
  current->answer_(window, current->seen.back());
  SetTimer(window, kWatchdogTimer, 5000, EndStuckWindow);
}

// A window that its answer left open fails the test and is ended, so that the run goes on.
void CALLBACK ModalAnswerer::EndStuckWindow(HWND window, UINT, UINT_PTR timer, DWORD) {
  KillTimer(window, timer);
  ADD_FAILURE() << "\"" << TextOf(window) << "\" was still open after its answer";
  EndDialog(window, IDCANCEL);
}

void ClickButton(HWND window, int id) { PostMessageA(GetDlgItem(window, id), BM_CLICK, 0, 0); }

void PressKey(HWND window, WPARAM virtualKey) {
  PostMessageA(window, WM_KEYDOWN, virtualKey, 1);
  PostMessageA(window, WM_KEYUP, virtualKey, 0xC0000001);
}

void ClickCloseBox(HWND window) { PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

void ChooseFile(HWND dialog, const std::string& path) {
  // The name box is a combo box in the newer dialog and an edit in the older one.
  HWND nameBox = GetDlgItem(dialog, cmb13);
  if (!nameBox) nameBox = GetDlgItem(dialog, edt1);
  SetWindowTextA(nameBox, path.c_str());
  ClickButton(dialog, IDOK);
}

ModalAnswerer::Answer AnswerWith(int id) {
  return [id](HWND window, const SeenModal&) { ClickButton(window, id); };
}

ModalAnswerer::Answer Dismiss() {
  return [](HWND window, const SeenModal& seen) {
    if (seen.buttonIds.contains(IDCANCEL))
      ClickButton(window, IDCANCEL);
    else if (seen.buttonIds.contains(IDOK))
      ClickButton(window, IDOK);
    else
      ClickCloseBox(window);
  };
}
