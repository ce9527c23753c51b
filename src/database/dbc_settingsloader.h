#pragma once

#include "databasecommandbasic.h"
#include "settingvalue.h"

// Reads the whole settings table; answers with every row, or an empty map
// when the table cannot be read.
class DBC_SettingsLoader : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    DBC_SettingsLoader() = default;

    void run() override;

signals:
    void loaded(SettingsMap);
};
