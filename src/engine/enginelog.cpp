/*
 * Defines the logging category that the engine's debug messages use.
 */
#include "enginelog.h"

Q_LOGGING_CATEGORY(lcEngine, "zel.engine")
