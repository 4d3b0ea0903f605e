// The Open dialog: docs for GetOpenFileNameA.
#include "open_dialog.h"

bool iOpenDialog::Execute() { return Run(GetOpenFileNameA); }
