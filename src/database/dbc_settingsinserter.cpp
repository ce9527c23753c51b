#include "dbc_settingsinserter.h"

#include "databaselog.h"
#include "databasequeries.h"

DBC_SettingsInserter::DBC_SettingsInserter(const SettingsMap &settings)
    : m_settings(settings)
{ }

void DBC_SettingsInserter::run()
{
    if (!DatabaseQueries().saveSettings(m_settings)) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "error while save settings";
        return;
    }
    emit saved(m_settings);
}
