/*
 * Defines the program's logging category lcApp under the name zel.app.
 */
#include "applog.h"

Q_LOGGING_CATEGORY(lcApp, "zel.app")
