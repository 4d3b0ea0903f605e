// The Save As dialog: docs for GetSaveFileNameA.
#include "save_dialog.h"

bool iSaveDialog::Execute() { return Run(GetSaveFileNameA); }
