#include "historyindexes.h"

#include "databaselog.h"
#include "databaseutility.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

bool HistoryIndexes::ensure(QSqlDatabase database)
{
    const QStringList tables = database.tables();
    if (!tables.contains(QStringLiteral("events_history"))
        || !tables.contains(QStringLiteral("calls_history")))
        return true;
    // calls_history: the details of one event (the join of the history read,
    // getCallExtData) and the cascade of every events_history delete.
    // events_history: one account's calls newest first, read page by page
    // without sorting, and the updates and deletes by account and kind.
    const QStringList statements {
        QStringLiteral("create index if not exists calls_history_event_id_idx on calls_history (event_id)"),
        QStringLiteral("create index if not exists events_history_account_kind_time_idx "
                       "on events_history (account_id, event_kind, event_time)"),
    };
    if (!database.transaction()) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "Begin transaction error:" << database.lastError().text();
        return false;
    }
    QSqlQuery query(database);
    for (const QString &statement : statements) {
        if (query.exec(statement))
            continue;
        qCWarning(lcDatabase) << Q_FUNC_INFO << query.lastError().text();
        query.finish();
        if (!database.rollback())
            qCWarning(lcDatabase) << Q_FUNC_INFO << "Rollback error:" << database.lastError().text();
        return false;
    }
    query.finish();
    return DatabaseUtility::commitOrRollBack(database, Q_FUNC_INFO);
}
