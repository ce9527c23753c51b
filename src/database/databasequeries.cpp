#include "databasequeries.h"

#include "configpath.h"

QString DatabaseQueries::databasePath()
{
    // configPath() ends with a slash.
    return ConfigPath().configPath() + QStringLiteral("tarvelin.dat");
}
