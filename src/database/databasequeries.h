#pragma once

#include "settingvalue.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// All SQL of the system. Stateless: a command makes a value on its stack
// inside run() and calls its members, which work on the calling thread's
// connection and are therefore meaningful on the database thread only.
// Every value is bound, never spliced into the statement text; a failing
// statement is logged with the operation and the SQL error, never with the
// values, which may be secrets.
class DatabaseQueries
{
public:
    static QSqlQuery getQuery();
    static QSqlDatabase getDatabase();
    static QString databasePath();

    void execQuery(const QString &statement) const;
    int getLastInsertRowId() const;

    // Settings.
    SettingsMap getSettings() const;
    bool saveSettings(SettingsMap &settings) const;
};
