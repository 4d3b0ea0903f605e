// Both common file dialogs.
#pragma once

#include "open_dialog.h"
#include "save_dialog.h"
