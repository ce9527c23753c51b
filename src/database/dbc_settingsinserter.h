#pragma once

#include "databasecommandbasic.h"
#include "settingvalue.h"

// Stores every changed row of its copy of the settings; answers with the copy,
// which then carries the new sids and cleared marks. Answers nothing when a
// row could not be stored.
class DBC_SettingsInserter : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    explicit DBC_SettingsInserter(const SettingsMap &settings);

    void run() override;

signals:
    void saved(SettingsMap);

private:
    SettingsMap m_settings;
};
