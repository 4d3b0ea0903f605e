// Answers the modal windows that a test opens (message boxes, the About box,
// file dialogs) as they appear, so that no test waits for a person.
#pragma once

#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

// What a modal window looked like once it was up.
struct SeenModal {
  std::string caption;
  // The texts of its visible static controls, one per line.
  std::string text;
  HWND owner{};
  bool ownerEnabled{};
  RECT rect{};
  POINT clientOrigin{};
  bool hasIcon{};
  std::set<int> buttonIds;
};

class ModalAnswerer {
 public:
  // Called once for each dialog-class window, from inside its modal loop.
  using Answer = std::function<void(HWND window, const SeenModal& seen)>;

  explicit ModalAnswerer(Answer answer);
  ~ModalAnswerer();
  ModalAnswerer(const ModalAnswerer&) = delete;
  ModalAnswerer& operator=(const ModalAnswerer&) = delete;

  std::vector<SeenModal> seen;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
  static void CALLBACK AnswerLater(HWND window, UINT, UINT_PTR timer, DWORD);
  static void CALLBACK EndStuckWindow(HWND window, UINT, UINT_PTR timer, DWORD);

  Answer answer_;
  HHOOK hook_;
  std::set<HWND> known_;
};

// Answers that leave the window to close in its own modal loop.
void ClickButton(HWND window, int id);
void PressKey(HWND window, WPARAM virtualKey);
void ClickCloseBox(HWND window);
// Types a path into a file dialog's name box and confirms it.
void ChooseFile(HWND dialog, const std::string& path);

ModalAnswerer::Answer AnswerWith(int id);
// Cancels whatever opens, or closes it when it has no Cancel.
ModalAnswerer::Answer Dismiss();
