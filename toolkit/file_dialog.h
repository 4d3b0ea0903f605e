// Both common file dialogs.
#pragma once

#include "toolkit/open_dialog.h"
#include "toolkit/save_dialog.h"
