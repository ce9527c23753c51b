#include "databasequeries.h"

#include "databaselog.h"
#include "databaseutility.h"

#include <QSqlError>

SettingsMap DatabaseQueries::getSettings() const
{
    SettingsMap settings;
    QSqlQuery query = getQuery();
    if (!query.exec(QStringLiteral("select sid, sname, svalue from settings"))) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "settings query failed " << query.lastError().text();
        return {};
    }
    while (query.next()) {
        SettingValue &row = settings[query.value(1).toString()];
        row.sid = query.value(0).toInt();
        row.value = query.value(2);
    }
    return settings;
}

bool DatabaseQueries::saveSettings(SettingsMap &settings) const
{
    bool allStored = true;
    // One transaction for the whole walk: one sync of the file per save, not
    // one per row. A failed row does not stop the walk, so the rest commits.
    QSqlDatabase database = getDatabase();
    const bool inTransaction = database.transaction();
    if (!inTransaction)
        qCWarning(lcDatabase) << Q_FUNC_INFO << "Begin transaction error:" << database.lastError();
    QSqlQuery insert = getQuery();
    QSqlQuery update = getQuery();
    for (auto row = settings.begin(); row != settings.end(); ++row) {
        if (!row->changed)
            continue;
        // Values are left out of the log: some keys hold tokens.
        bool byName = row->sid < 1;
        if (!byName) {
            update.prepare(QStringLiteral("update settings set svalue=:svalue where sid=:sid"));
            update.bindValue(QStringLiteral(":svalue"), row->value);
            update.bindValue(QStringLiteral(":sid"), row->sid);
            if (!update.exec()) {
                qCWarning(lcDatabase) << Q_FUNC_INFO << "update setting query [" << row.key() << "] failed"
                                      << update.lastError().text();
                allStored = false;
                row->changed = false;
                continue;
            }
            // The row was stored again by name meanwhile, under a new id: the
            // value goes by name too, or it would be lost.
            byName = update.numRowsAffected() < 1;
            if (!byName)
                row->changed = false;
        }
        if (byName) {
            insert.prepare(
                QStringLiteral("insert or replace into settings (sname, svalue) values (:sname, :svalue)"));
            insert.bindValue(QStringLiteral(":sname"), row.key());
            insert.bindValue(QStringLiteral(":svalue"), row->value);
            if (insert.exec()) {
                row->sid = getLastInsertRowId();
                row->changed = false;
            } else {
                qCWarning(lcDatabase) << Q_FUNC_INFO << "insert setting query [" << row.key() << "] failed"
                                      << insert.lastError().text();
                allStored = false;
            }
        }
    }
    insert.finish();
    update.finish();
    if (inTransaction && !DatabaseUtility::commitOrRollBack(database, Q_FUNC_INFO))
        return false;
    return allStored;
}
