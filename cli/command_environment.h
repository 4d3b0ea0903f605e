// What a conversion takes from the system, as the command line asks: "-"
// for the standard streams, and the legacy charset --charset names.
#pragma once

#include "command_line.h"
#include "conversion_environment.h"

ConversionEnvironment EnvironmentFor(const CommandLine& line);
