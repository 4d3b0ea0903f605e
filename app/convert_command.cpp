// The Convert command.
#include "app/application.h"
#include "app/commands.h"
#include "app/main_window_feedback.h"

void Convert() {
  MainWindowFeedback feedback;
  ConvertFile(feedback, app.conversion);
}
