// The application's state: what the user works on and every window of the run.
#pragma once

#include <windows.h>

#include "convert/convert_file.h"
#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/edit.h"
#include "toolkit/file_dialog.h"
#include "toolkit/progress_bar.h"
#include "toolkit/static_text.h"
#include "toolkit/top_window.h"

struct Application {
  // The two paths, the document text, the title and the switches.
  ConversionState conversion;

  iTopWindow mainWindow;
  iStatic sourceLabel;
  iEdit sourceEdit;
  iStatic destinationLabel;
  iEdit destinationEdit;
  iButton browseSourceButton;
  iButton browseDestinationButton;
  iStatic titleLabel;
  iEdit titleEdit;
  iCheckBox preTagSwitch;
  iCheckBox brTagsSwitch;
  iCheckBox spacesSwitch;
  iCheckBox angleBracketsSwitch;
  iCheckBox quotesSwitch;
  iCheckBox ampersandsSwitch;
  iStatic statusLabel;
  iProgressBar progressBar;
  iButton aboutButton;
  iButton webSiteButton;
  iButton convertButton;

  iOpenDialog openDialog;
  iSaveDialog saveDialog;
  HACCEL accelerators{};
};

// Lives for the whole run.
extern Application app;
