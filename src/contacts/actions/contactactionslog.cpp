/*
 * Defines the logging category the contact actions write their warnings under.
 */
#include "contactactionslog.h"

Q_LOGGING_CATEGORY(lcContactActions, "zel.contacts.actions")
