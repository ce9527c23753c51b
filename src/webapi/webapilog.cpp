/*
 * Defines the logging category that the web API code writes to.
 */
#include "webapilog.h"

Q_LOGGING_CATEGORY(lcWebApi, "zel.webapi")
