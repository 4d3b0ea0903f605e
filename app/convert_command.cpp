// The Convert command, which runs the conversion on a thread of its own while
// the window stays responsive, and what ends it.
#include <windows.h>
#include <shellapi.h>

#include "application.h"
#include "commands.h"
#include "keyboard_focus.h"
#include "main_window_feedback.h"
#include "remembered_switches.h"

namespace {

// The window's own feedback, called on its thread only.
MainWindowFeedback windowFeedback;

// While a conversion runs the fields and switches stay as it read them, and
// no drop is taken.
void HoldInputs(bool held) {
  for (iEdit* edit : {&app.sourceEdit, &app.destinationEdit, &app.titleEdit}) edit->Send(EM_SETREADONLY, held, 0);
  for (iCheckBox* box : {&app.preTagSwitch, &app.brTagsSwitch, &app.spacesSwitch, &app.angleBracketsSwitch,
                         &app.quotesSwitch, &app.ampersandsSwitch})
    box->Enable(!held);
  DragAcceptFiles(app.mainWindow.window, !held);
  // A disabled switch loses the focus; the window takes it, so that Esc and Tab still reach it.
  if (held && !GetFocus()) SetFocus(app.mainWindow.window);
}

}  // namespace

// The switches are remembered as the conversion starts, whatever becomes of it.
void Convert() {
  app.worker.Start(app.mainWindow.window, windowFeedback, app.environment);
  HoldInputs(true);
  RememberSwitches(ShownSwitches());
}

bool ConversionRunning() { return app.worker.Running(); }

void StopConversion() { app.worker.RequestStop(); }

void CloseWhenStopped() {
  app.closeWhenStopped = true;
  StopConversion();
}

void ConversionEnded() {
  HoldInputs(false);
  if (const std::optional<ConversionState> state = app.worker.Finish()) app.conversion = *state;
  if (app.closeWhenStopped)
    DestroyWindow(app.mainWindow.window);
  // A window the user has left gets its focus back when it is activated.
  else if (GetActiveWindow() == app.mainWindow.window)
    RestoreFocus();
}
