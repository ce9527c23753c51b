/*
 * Defines the logging category lcUpdates, named zel.updates, for the update code.
 */
#include "updateslog.h"

Q_LOGGING_CATEGORY(lcUpdates, "zel.updates")
