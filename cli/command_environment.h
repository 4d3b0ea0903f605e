// What a conversion takes from the system, as the command line asks: "-"
// for the standard streams, and the legacy charset --charset names.
#pragma once

#include "cli/command_line.h"
#include "convert/conversion_environment.h"

ConversionEnvironment EnvironmentFor(const CommandLine& line);
