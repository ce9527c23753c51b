#include "dbc_settingsinserter.h"

#include "databaselog.h"
#include "databasequeries.h"

DBC_SettingsInserter::DBC_SettingsInserter(const SettingsMap &settings)
    : m_settings(settings)
{
    // The database thread writes sids and marks into these rows. Shared with
    // the store's map, that thread would copy them first or not by a look at
    // the share count that orders nothing against the store's own copies:
    // the rows are copied here, in the store's thread, and never shared.
    m_settings.detach();
}

void DBC_SettingsInserter::run()
{
    if (!DatabaseQueries().saveSettings(m_settings)) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "error while save settings";
        return;
    }
    emit saved(m_settings);
}
