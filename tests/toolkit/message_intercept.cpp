/*
 * Replaces a window's procedure for as long as a MessageIntercept object lives. The object hangs
 * itself on the window as a property, where the static Procedure finds it again; the chosen
 * message is recorded and answered there, and the others go to the original procedure.
 */
#include "message_intercept.h"

namespace {
// One name for all objects, so a window can carry one intercept at a time.
const char propertyName[] = "MessageIntercept";
}

MessageIntercept::MessageIntercept(HWND window, UINT message, LRESULT answer)
    : window_(window), message_(message), answer_(answer) {
  // Must come before the swap: Procedure uses the property without a null check from the first
  // message on. The destructor keeps to the reverse order for the same reason.
  SetPropA(window, propertyName, this);
  original_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
}

MessageIntercept::~MessageIntercept() {
  SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
  RemovePropA(window_, propertyName);
}

LRESULT CALLBACK MessageIntercept::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<MessageIntercept*>(GetPropA(window, propertyName));
  if (message == self->message_) {
    self->wParams.push_back(wParam);
    return self->answer_;
  }
  return CallWindowProcA(self->original_, window, message, wParam, lParam);
}
