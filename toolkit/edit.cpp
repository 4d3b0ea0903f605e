// A single-line edit field: docs for the EDIT window class and EM_SETSEL.
#include "edit.h"

bool iEdit::Create(iControl& parent, const std::string& text) { return Create(parent.window, text); }

bool iEdit::Create(HWND parent, const std::string& text) {
  this->parent = parent;
  window = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", text.c_str(),
                           WS_CHILD | WS_TABSTOP | ES_AUTOVSCROLL | ES_AUTOHSCROLL, 0, 0, 75, 20, parent,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
  SetDefaultFont();
  return window != nullptr;
}

LRESULT iEdit::SetSel(int start, int count) { return Send(EM_SETSEL, start, start + count); }
