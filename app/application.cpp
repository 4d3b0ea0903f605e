/*
 * Defines the one instance through which commands, feedback and window procedure share state.
 */
#include "application.h"

Application app;
