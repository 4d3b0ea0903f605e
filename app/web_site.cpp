// The Web site command.
#include <windows.h>
#include <shellapi.h>

#include "commands.h"
#include "product_info.h"

void OpenWebSite() { ShellExecuteA(nullptr, "open", TESSARY_HOME_PAGE, "", "", SW_SHOWMAXIMIZED); }
