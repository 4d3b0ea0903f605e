// The Convert command, which runs the conversion on a thread of its own while
// the window stays responsive, and what ends it.
#include "application.h"
#include "commands.h"
#include "keyboard_focus.h"
#include "main_window_feedback.h"
#include "remembered_switches.h"

namespace {

// The window's own feedback, called on its thread only.
MainWindowFeedback windowFeedback;

}  // namespace

void Convert() { app.worker.Start(app.mainWindow.window, windowFeedback, app.environment); }

bool ConversionRunning() { return app.worker.Running(); }

void StopConversion() { app.worker.RequestStop(); }

void CloseWhenStopped() {
  app.closeWhenStopped = true;
  StopConversion();
}

void ConversionEnded() {
  if (const std::optional<ConversionState> state = app.worker.Finish()) {
    app.conversion = *state;
    RememberSwitches(state->request.options);
  }
  if (app.closeWhenStopped)
    DestroyWindow(app.mainWindow.window);
  // A window the user has left gets its focus back when it is activated.
  else if (GetActiveWindow() == app.mainWindow.window)
    RestoreFocus();
}
