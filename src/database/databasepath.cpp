/*
 * Builds the database file path by appending a fixed file name to the configuration folder.
 */
#include "databasepath.h"

#include "configpath.h"

namespace {
const QString kDatabaseFileName = QStringLiteral("tarvelin.dat");
}

QString DatabasePath::get()
{
    // configPath() already ends with "/".
    return ConfigPath().configPath() + kDatabaseFileName;
}
