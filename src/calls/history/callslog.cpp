/*
 * Defines the logging category that the history code's qCDebug lines write to.
 */
#include "callslog.h"

Q_LOGGING_CATEGORY(lcCalls, "zel.calls")
