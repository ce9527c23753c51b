/*
 * Static helpers that forward to DatabaseUtility for the connection and query and to DatabasePath
 * for the path, plus a statement runner and a reader for the last inserted row id.
 */
#include "databasequeries.h"

#include "databaselog.h"
#include "databasepath.h"
#include "databaseutility.h"

#include <QSqlError>

QSqlQuery DatabaseQueries::getQuery()
{
    return DatabaseUtility::query();
}

QSqlDatabase DatabaseQueries::getDatabase()
{
    return DatabaseUtility::database();
}

QString DatabaseQueries::databasePath()
{
    return DatabasePath::get();
}

void DatabaseQueries::execQuery(const QString &statement) const
{
    QSqlQuery query = getQuery();
    // A failure is only logged, at debug level; the caller gets no result.
    if (!query.exec(statement))
        qCDebug(lcDatabase) << Q_FUNC_INFO << query.lastError() << query.lastQuery();
}

int DatabaseQueries::getLastInsertRowId() const
{
    QSqlQuery query = getQuery();
    // last_insert_rowid belongs to the connection, so this reads the insert made just before on
    // this thread's connection; 0 means the read failed.
    query.exec(QStringLiteral("select last_insert_rowid()"));
    if (query.isActive() && query.first())
        return query.value(0).toInt();
    qCWarning(lcDatabase) << Q_FUNC_INFO << "last_insert_rowid() failed" << query.lastError().text();
    return 0;
}
