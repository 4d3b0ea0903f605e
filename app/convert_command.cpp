// The Convert command, which runs the conversion on a thread of its own while
// the window stays responsive, and what ends it.
#include <windows.h>
#include <shellapi.h>

#include "application.h"
#include "commands.h"
#include "keyboard_focus.h"
#include "main_window_feedback.h"
#include "messages.h"
#include "page_style_menu.h"
#include "remembered_switches.h"
#include "window_thread_feedback.h"

namespace {

// The window's own feedback, called on its thread only.
MainWindowFeedback windowFeedback;

// While a conversion runs the fields and switches stay as it read them, and
// no drop is taken; afterwards the switches are as the page style has them.
void HoldInputs(bool held) {
  for (iEdit* edit : {&app.sourceEdit, &app.destinationEdit, &app.titleEdit}) edit->Send(EM_SETREADONLY, held, 0);
  EnableSwitches(held);
  DragAcceptFiles(app.mainWindow.window, !held);
  // A disabled switch loses the focus; the window takes it, so that Esc and Tab still reach it.
  if (held && !GetFocus()) SetFocus(app.mainWindow.window);
}

// While a stop is awaited, a read that blocks is cancelled again and again;
// one that still blocks after kMostStopWait is abandoned, within the three
// seconds a user waits for Esc or closing to take effect.
constexpr UINT_PTR kStopTimer = 1;
constexpr UINT kStopTimerInterval = 200;
constexpr ULONGLONG kMostStopWait = 2000;
ULONGLONG stopAskedAt = 0;

// However the conversion ended: the inputs are free again, and the window
// closes or the focus returns.
void AfterConversion() {
  if (stopAskedAt) KillTimer(app.mainWindow.window, kStopTimer);
  stopAskedAt = 0;
  HoldInputs(false);
  if (app.closeWhenStopped)
    DestroyWindow(app.mainWindow.window);
  // A window the user has left gets its focus back when it is activated.
  else if (GetActiveWindow() == app.mainWindow.window)
    RestoreFocus();
}

}  // namespace

// The switches are remembered as the conversion starts, whatever becomes of it.
void Convert() {
  app.worker.Start(app.mainWindow.window, windowFeedback, app.environment);
  HoldInputs(true);
  RememberSwitches(ShownSwitches());
}

bool ConversionRunning() { return app.worker.Running(); }

void StopConversion() {
  if (!ConversionRunning()) return;
  app.worker.RequestStop();
  if (stopAskedAt) return;
  stopAskedAt = GetTickCount64();
  SetTimer(app.mainWindow.window, kStopTimer, kStopTimerInterval, nullptr);
}

bool IsStopTimer(UINT_PTR timer) { return timer == kStopTimer; }

// Not while the window shows a box for the conversion: then it is not
// blocked in a read, and stops once the box is answered. A tick queued
// before the conversion ended is not for the next one.
void WhileStopping() {
  if (!stopAskedAt) return;
  if (GetTickCount64() - stopAskedAt < kMostStopWait || SentCallRunning()) return app.worker.CancelBlockedRead();
  app.worker.Abandon();
  // What a conversion that stops shows; nothing of it was written.
  windowFeedback.ShowStatus(kStoppedStatus);
  windowFeedback.ShowProgress(0);
  windowFeedback.EnableCommands(true);
  AfterConversion();
}

void CloseWhenStopped() {
  app.closeWhenStopped = true;
  StopConversion();
}

// A box up for the conversion means it is not writing a page: nothing to
// take away, and it could not stop before the box is answered.
void EndSession() {
  if (!ConversionRunning() || SentCallRunning()) return;
  StopConversion();
  // Within the few seconds the system gives a program that ends.
  if (app.worker.WaitForEnd(kMostStopWait)) app.worker.Finish();
}

void ConversionEnded(WPARAM ticket) {
  // An abandoned conversion has ended already, for the window.
  if (!app.worker.IsRunning(ticket)) return;
  ConversionOutcome outcome;
  if (const std::optional<ConversionState> state = app.worker.Finish(&outcome)) app.conversion = *state;
  // Only a page written whole leaves the bar where the conversion took it.
  if (outcome != ConversionOutcome::Converted) windowFeedback.ShowProgress(0);
  AfterConversion();
}
