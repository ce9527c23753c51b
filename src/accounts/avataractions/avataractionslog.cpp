/*
 * Defines the logging category that the avatar actions write their warnings to.
 */
#include "avataractionslog.h"

Q_LOGGING_CATEGORY(lcAvatarActions, "zel.accounts.avatars")
