/*
 * Defines the logging category that the accounts code writes its debug output to.
 */
#include "accountslog.h"

Q_LOGGING_CATEGORY(lcAccounts, "zel.accounts")
