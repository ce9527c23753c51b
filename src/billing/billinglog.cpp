/*
 * Defines the zel.billing category that the billing readers log through.
 */
#include "billinglog.h"

Q_LOGGING_CATEGORY(lcBilling, "zel.billing")
