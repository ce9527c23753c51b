/*
 * Defines the view models' logging category, named zel.viewmodels.
 */
#include "viewmodelslog.h"

Q_LOGGING_CATEGORY(lcViewModels, "zel.viewmodels")
