/*
 * Runs one settings read and emits the resulting map.
 */
#include "dbc_settingsloader.h"

#include "databasequeries.h"

void DBC_SettingsLoader::run()
{
    emit loaded(DatabaseQueries().getSettings());
}
