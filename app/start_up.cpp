#include "start_up.h"

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <initializer_list>
#include <type_traits>

#include "application.h"
#include "main_window_proc.h"
#include "remembered_switches.h"
#include "system_file_streams.h"
#include "system_menu.h"
#include "tessary_version.h"
#include "window_layout.h"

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

// Creates a child at 0, 0 with its default size and moves it to its place.
template <class Control>
void Place(Control& control, const char* text, UINT dpi) {
  CreateChild(control, text);
  PlaceControl(control, dpi);
  control.Show(SW_SHOW);
}

enum class Check { No, BeforeMove, AfterMove };

void PlaceSwitch(iCheckBox& box, const char* text, UINT dpi, Check check) {
  box.Create(app.mainWindow, text);
  if (check == Check::BeforeMove) box.SetCheck(BST_CHECKED);
  PlaceControl(box, dpi);
  if (check == Check::AfterMove) box.SetCheck(BST_CHECKED);
  box.Show(SW_SHOW);
}

Check CheckIf(bool on, Check when) { return on ? when : Check::No; }

UINT CreateMainWindow() {
  app.mainWindow.Create(nullptr, "Tessary " TESSARY_SHORT_VERSION, MainWindowProc);
  const UINT dpi = app.mainWindow.GetDpi();
  app.mainWindow.Move(-1, -1, Scaled(kMainWindowSize.cx, dpi), Scaled(kMainWindowSize.cy, dpi));
  app.mainWindow.RemoveStyle(WS_THICKFRAME, false);
  app.mainWindow.RemoveStyle(WS_MAXIMIZEBOX, false);
  app.mainWindow.Show(SW_SHOW);
  // A file dropped on the window becomes the source.
  DragAcceptFiles(app.mainWindow.window, TRUE);
  return dpi;
}

// A button-class control shows "&&" as one ampersand and underlines the
// letter after a single one, the switch's access key; so does a label.
void CreateControls(UINT dpi) {
  const ConversionOptions on = RememberedSwitches();
  Place(app.sourceLabel, "S&ource file:", dpi);
  Place(app.sourceEdit, "", dpi);
  Place(app.destinationLabel, "Dest. &file:", dpi);
  Place(app.destinationEdit, "", dpi);
  Place(app.browseSourceButton, ">>", dpi);
  Place(app.browseDestinationButton, ">>", dpi);
  Place(app.titleLabel, "&Title:", dpi);
  Place(app.titleEdit, "", dpi);
  PlaceSwitch(app.preTagSwitch, "Use <&PRE> tag", dpi, CheckIf(on.usePreTag, Check::AfterMove));
  PlaceSwitch(app.brTagsSwitch, "Insert <&BR> tags", dpi, CheckIf(on.insertBrTags, Check::AfterMove));
  PlaceSwitch(app.spacesSwitch, "Replace spaces with &&&nbsp", dpi, CheckIf(on.replaceSpaces, Check::BeforeMove));
  PlaceSwitch(app.angleBracketsSwitch, "Replace < and > with &&&lt and &&gt", dpi,
              CheckIf(on.replaceAngleBrackets, Check::BeforeMove));
  PlaceSwitch(app.quotesSwitch, "Replace \" with &&q&uot", dpi, CheckIf(on.replaceQuotes, Check::BeforeMove));
  PlaceSwitch(app.ampersandsSwitch, "Replace && with &&a&mp", dpi, CheckIf(on.replaceAmpersands, Check::BeforeMove));
  Place(app.statusLabel, "", dpi);
  Place(app.progressBar, nullptr, dpi);
  Place(app.aboutButton, "About...", dpi);
  Place(app.webSiteButton, "Web site", dpi);
  Place(app.convertButton, "Convert", dpi);
}

void AddTabStop(iControl& control) { control.SetStyle(control.GetStyle(false) | WS_TABSTOP, false); }

// Tab goes the way a reader does: each ">>" right after its field, then the
// title, the switches from the top and the buttons from the left. Tab follows
// the order of the windows, which is the order of creation but for the two ">>".
void SetUpKeyboard() {
  const std::initializer_list<iControl*> stops = {
      &app.browseSourceButton,  &app.browseDestinationButton, &app.preTagSwitch, &app.brTagsSwitch,
      &app.spacesSwitch,        &app.angleBracketsSwitch,     &app.quotesSwitch, &app.ampersandsSwitch,
      &app.aboutButton,         &app.webSiteButton,           &app.convertButton};
  for (iControl* control : stops) AddTabStop(*control);
  const UINT keepPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  SetWindowPos(app.browseSourceButton.window, app.sourceEdit.window, 0, 0, 0, 0, keepPlace);
  SetWindowPos(app.browseDestinationButton.window, app.destinationEdit.window, 0, 0, 0, 0, keepPlace);
  // Enter converts.
  app.convertButton.Send(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  app.focus = app.sourceEdit.window;
  SetFocus(app.focus);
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
  // Choosing an existing page asks before it is replaced.
  app.saveDialog.overwritePrompt = true;
}

}  // namespace

void StartUp(HINSTANCE instance) {
  // The shell's handlers of "open" and the file dialogs may be COM objects,
  // which expect COM on the calling thread.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  InitCommonControls();
  app.environment.files = SystemFileStreams();
  const UINT dpi = CreateMainWindow();
  AddSystemMenuItems(app.mainWindow.window);
  CreateControls(dpi);
  LayOutControls(dpi);
  SetUpKeyboard();
  SetUpFileDialogs();
  app.accelerators = LoadAcceleratorsA(instance, "Accels");
}
