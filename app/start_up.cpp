#include "start_up.h"

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <type_traits>

#include "application.h"
#include "main_window_proc.h"
#include "tessary_version.h"

namespace {

template <class Control>
void CreateChild(Control& control, const char* text) {
  if constexpr (std::is_same_v<Control, iButton>)
    control.Create(app.mainWindow, text, -1, -1, -1, -1, true);
  else if constexpr (std::is_same_v<Control, iProgressBar>)
    control.Create(app.mainWindow);
  else
    control.Create(app.mainWindow, text);
}

// Creates a child at 0, 0 with its default size and moves it; -1 keeps that size.
template <class Control>
void Place(Control& control, const char* text, int x, int y, int width, int height) {
  CreateChild(control, text);
  control.Move(x, y, width, height);
  control.Show(SW_SHOW);
}

enum class Check { No, BeforeMove, AfterMove };

void PlaceSwitch(iCheckBox& box, const char* text, int x, int y, int width, Check check) {
  box.Create(app.mainWindow, text);
  if (check == Check::BeforeMove) box.SetCheck(BST_CHECKED);
  box.Move(x, y, width, -1);
  if (check == Check::AfterMove) box.SetCheck(BST_CHECKED);
  box.Show(SW_SHOW);
}

Check CheckIf(bool on, Check when) { return on ? when : Check::No; }

void CreateMainWindow() {
  app.mainWindow.Create(nullptr, "Tessary " TESSARY_SHORT_VERSION, MainWindowProc);
  app.mainWindow.Move(-1, -1, 280, 365);
  app.mainWindow.RemoveStyle(WS_THICKFRAME, false);
  app.mainWindow.RemoveStyle(WS_MAXIMIZEBOX, false);
  app.mainWindow.Show(SW_SHOW);
  // A file dropped on the window becomes the source.
  DragAcceptFiles(app.mainWindow.window, TRUE);
}

// A button-class control shows "&&" as one ampersand.
void CreateControls() {
  const ConversionOptions& on = kStartupOptions;
  Place(app.sourceLabel, "Source file:", 15, 12, -1, -1);
  Place(app.sourceEdit, "", 70, 10, 170, -1);
  Place(app.destinationLabel, "Dest. file:", 15, 37, -1, -1);
  Place(app.destinationEdit, "", 70, 35, 170, -1);
  Place(app.browseSourceButton, ">>", 242, 10, 22, 21);
  Place(app.browseDestinationButton, ">>", 242, 35, 22, 21);
  Place(app.titleLabel, "Title:", 15, 62, -1, -1);
  Place(app.titleEdit, "", 70, 60, 170, -1);
  PlaceSwitch(app.preTagSwitch, "Use <PRE> tag", 15, 90, 100, CheckIf(on.usePreTag, Check::AfterMove));
  PlaceSwitch(app.brTagsSwitch, "Insert <BR> tags", 120, 90, 100, CheckIf(on.insertBrTags, Check::AfterMove));
  PlaceSwitch(app.spacesSwitch, "Replace spaces with &&nbsp", 15, 120, 200,
              CheckIf(on.replaceSpaces, Check::BeforeMove));
  PlaceSwitch(app.angleBracketsSwitch, "Replace < and > with &&lt and &&gt", 15, 150, 200,
              CheckIf(on.replaceAngleBrackets, Check::BeforeMove));
  PlaceSwitch(app.quotesSwitch, "Replace \" with &&quot", 15, 180, 200, CheckIf(on.replaceQuotes, Check::BeforeMove));
  PlaceSwitch(app.ampersandsSwitch, "Replace && with &&amp", 15, 210, 200,
              CheckIf(on.replaceAmpersands, Check::BeforeMove));
  Place(app.statusLabel, "", 15, 240, 200, -1);
  Place(app.progressBar, nullptr, 15, 270, 247, -1);
  Place(app.aboutButton, "About...", 15, 297, -1, -1);
  Place(app.webSiteButton, "Web site", 103, 297, -1, -1);
  Place(app.convertButton, "Convert", 190, 297, -1, -1);
}

void SetUpFileDialogs() {
  app.saveDialog.AddFilter("HTML files(*.html,*.htm)", "*.html;*.htm");
  app.saveDialog.AddFilter("All files(*.*)", "*.*");
  app.openDialog.AddFilter("Text files(*.txt)", "*.txt");
  app.openDialog.AddFilter("All files(*.*)", "*.*");
  // The system disables a dialog's owner while the dialog is up, so neither
  // ">>" can ask for a dialog that is already showing.
  app.openDialog.owner = app.mainWindow.window;
  app.saveDialog.owner = app.mainWindow.window;
}

}  // namespace

void StartUp(HINSTANCE instance) {
  // The shell's handlers of "open" and the file dialogs may be COM objects,
  // which expect COM on the calling thread.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  InitCommonControls();
  CreateMainWindow();
  CreateControls();
  SetUpFileDialogs();
  app.accelerators = LoadAcceleratorsA(instance, "Accels");
}
