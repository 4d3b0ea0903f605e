// The application's state: what the user works on and every window of the run.
#pragma once

#include <windows.h>

#include "button.h"
#include "check_box.h"
#include "conversion_worker.h"
#include "convert_file.h"
#include "edit.h"
#include "file_dialog.h"
#include "gui_font.h"
#include "progress_bar.h"
#include "static_text.h"
#include "top_window.h"

struct Application {
  // The two paths, the title and the switches of the last conversion, the
  // paths also of the last source chosen.
  ConversionState conversion;
  // The system's clock and files; tests put in files of their own.
  ConversionEnvironment environment;
  ConversionWorker worker;
  // The page style chosen in the system menu, and whether a readable page
  // numbers its lines; the switches are the check boxes'.
  PageStyle pageStyle = PageStyle::Classic;
  bool lineNumbers{};
  // Set when the window is closed during a conversion: it closes once that has stopped.
  bool closeWhenStopped{};
  // Set while the destination edit holds a path the user typed or chose: edits
  // of the source leave it be. A source set as a whole, or an emptied
  // destination, clears it.
  bool destinationByHand{};
  // Set while the program itself puts a proposed destination in the edit.
  bool proposingDestination{};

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

  // Every control but the progress bar, which shows no text, gets it.
  GuiFont font;
  // The control that had the keyboard focus last; it gets it back after a
  // box, a dialog or a conversion.
  HWND focus{};

  iOpenDialog openDialog;
  iSaveDialog saveDialog;
  HACCEL accelerators{};
};

// Lives for the whole run.
extern Application app;
