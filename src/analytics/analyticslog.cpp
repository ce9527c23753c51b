/*
 * Defines the lcAnalytics logging category under the name zel.analytics, for analytics
 * diagnostics.
 */
#include "analyticslog.h"

Q_LOGGING_CATEGORY(lcAnalytics, "zel.analytics")
