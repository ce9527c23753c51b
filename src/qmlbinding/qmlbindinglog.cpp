/*
 * Defines the lcQmlBinding logging category under the name zel.qmlbinding.
 */
#include "qmlbindinglog.h"

Q_LOGGING_CATEGORY(lcQmlBinding, "zel.qmlbinding")
