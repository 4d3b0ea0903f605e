// What the converter needs from the system it runs on.
#pragma once

#include <string>

#include "cli/default_destination.h"

namespace host_system {

PathStyle PathRules();
bool StandardErrorIsTerminal();
// Starts the system's viewer on the page, without a shell; false when it
// could not be started.
bool OpenWithViewer(const std::string& path);

}  // namespace host_system
