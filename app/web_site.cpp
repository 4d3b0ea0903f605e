// The Web site command.
#include "commands.h"
#include "main_window_feedback.h"
#include "product_info.h"
#include "shell_open.h"
#include "window_messages.h"

void OpenWebSite() {
  std::string reason;
  // The null class leaves the choice of handler to the shell; reason is filled only on failure.
  if (!ShellOpen(TESSARY_HOME_PAGE, nullptr, reason)) ShowErrorBox(kOpenWebSiteErrorMessage, TESSARY_HOME_PAGE, reason);
}
