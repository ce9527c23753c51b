/*
 * Defines the logging category that the contacts code writes its debug and info messages to.
 */
#include "contactslog.h"

Q_LOGGING_CATEGORY(lcContacts, "zel.contacts")
