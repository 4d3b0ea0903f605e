// The Convert command.
#include "application.h"
#include "commands.h"
#include "main_window_feedback.h"
#include "system_file_streams.h"

void Convert() {
  MainWindowFeedback feedback;
  ConversionEnvironment environment;
  environment.files = SystemFileStreams();
  ConvertFile(feedback, app.conversion, environment);
}
