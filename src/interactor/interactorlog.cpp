/*
 * Defines the logging category under which the interactor code writes its messages.
 */
#include "interactorlog.h"

Q_LOGGING_CATEGORY(lcInteractor, "zel.interactor")
