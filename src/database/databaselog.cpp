/*
 * Defines the logging category that every database source logs through.
 */
#include "databaselog.h"

Q_LOGGING_CATEGORY(lcDatabase, "zel.database")
