// The Open dialog: docs for GetOpenFileNameA.
#include "toolkit/open_dialog.h"

bool iOpenDialog::Execute() { return Run(GetOpenFileNameA); }
