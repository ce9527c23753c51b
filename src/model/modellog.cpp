/*
 * Defines the model's logging category lcModel, named "zel.model" so that Qt's logging rules can
 * filter it.
 */
#include "modellog.h"

Q_LOGGING_CATEGORY(lcModel, "zel.model")
