// The application's state: what the user works on and every window of the run.
#pragma once

#include <windows.h>

#include "button.h"
#include "check_box.h"
#include "convert_file.h"
#include "edit.h"
#include "file_dialog.h"
#include "progress_bar.h"
#include "static_text.h"
#include "top_window.h"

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
