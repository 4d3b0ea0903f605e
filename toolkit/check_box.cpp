// A check box: docs for BS_AUTOCHECKBOX, BM_GETSTATE and BM_SETCHECK.
#include "check_box.h"

bool iCheckBox::Create(iControl& parent, const std::string& text) { return Create(parent.window, text); }

bool iCheckBox::Create(HWND parent, const std::string& text) {
  this->parent = parent;
  window = CreateWindowExA(0, "BUTTON", text.c_str(), WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 75, 20, parent,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
  SetDefaultFont();
  return window != nullptr;
}

// A checked box counts as checked even when its indeterminate bit is set too.
int iCheckBox::GetCheck() {
  const LRESULT state = Send(BM_GETSTATE, 0, 0);
  if (state & BST_CHECKED) return 1;
  if (state & BST_INDETERMINATE) return 2;
  return 0;
}

void iCheckBox::SetCheck(int state) {
  switch (state) {
    case 0: Send(BM_SETCHECK, BST_UNCHECKED, 0); break;
    case 1: Send(BM_SETCHECK, BST_CHECKED, 0); break;
    case 2: Send(BM_SETCHECK, BST_INDETERMINATE, 0); break;
  }
}
