/*
 * Keeps one JSON report per workplace, account type and range in reports_cache. saveReport writes
 * it with insert or replace and SQLite's current time. loadReport returns it with that time only
 * while its age lies within reportLifetimeSeconds; otherwise it deletes it through deleteReport.
 * All three methods turn the workplace id into its stored key with reportKey, so a report is found
 * and removed under the same key it was saved with.
 */
#include "databaselog.h"
#include "databasequeries.h"

#include <QJsonDocument>
#include <QSqlError>

namespace {

// Numeric ids keep the integer key the column was made for. Any other text is
// its own key: before, every such id shared the key 0 and with it one report.
// The prefix keeps the column's integer affinity from reading a text such as
// "1e3" as a number that another workplace owns.
QVariant reportKey(const QString &workplaceId)
{
    // Only base 10 digits count as numeric. Example: "42" becomes the integer 42, while "-3" and
    // "abc" become "id:-3" and "id:abc".
    bool numeric = false;
    const qint64 number = workplaceId.toLongLong(&numeric, 10);
    if (numeric && number >= 0)
        return number;
    return QString(QStringLiteral("id:") + workplaceId);
}

QDateTime storedTime(const QString &text)
{
    // SQLite's CURRENT_TIMESTAMP: UTC, whole seconds.
    const QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The parsed fields are kept as they stand and marked UTC rather than converted from local
    // time; text that cannot be parsed gives an invalid time.
    return time.isValid() ? QDateTime(time.date(), time.time(), Qt::UTC) : QDateTime();
}

} // namespace

void DatabaseQueries::saveReport(const QString &workplaceId, Model::Accounts::Base::Type accountType,
                                 int range, const QJsonObject &report) const
{
    QSqlQuery query = getQuery();
    if (!query.prepare(QStringLiteral(
            "insert or replace into reports_cache (workplace_id, account_type, range_id, updated, "
            "report_data) "
            "values (:workplace_id, :account_type, :range_id, CURRENT_TIMESTAMP, :report_data)"))) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "failed to prepare query." << query.lastError().text();
        return;
    }
    query.bindValue(QStringLiteral(":workplace_id"), reportKey(workplaceId));
    query.bindValue(QStringLiteral(":account_type"), int(accountType));
    query.bindValue(QStringLiteral(":range_id"), range);
    // The report is stored as indented JSON text decoded from UTF-8.
    query.bindValue(QStringLiteral(":report_data"),
                    QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Indented)));
    if (!query.exec())
        qCWarning(lcDatabase) << Q_FUNC_INFO << "failed to execute query." << query.lastError().text();
}

QPair<QJsonObject, QDateTime> DatabaseQueries::loadReport(const QString &workplaceId,
                                                          Model::Accounts::Base::Type accountType,
                                                          int range) const
{
    // Measures the report's age against the current UTC time.
    return loadReport(workplaceId, accountType, range, QDateTime::currentDateTimeUtc());
}

QPair<QJsonObject, QDateTime> DatabaseQueries::loadReport(const QString &workplaceId,
                                                          Model::Accounts::Base::Type accountType, int range,
                                                          const QDateTime &nowUtc) const
{
    // The empty result holds an empty object and an invalid time.
    const QPair<QJsonObject, QDateTime> nothing;
    QSqlQuery query = getQuery();
    if (!query.prepare(
            QStringLiteral("select updated, report_data from reports_cache where workplace_id = "
                           ":workplace_id and account_type = :account_type and range_id = :range_id"))) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "failed to prepare query." << query.lastError().text();
        return nothing;
    }
    query.bindValue(QStringLiteral(":workplace_id"), reportKey(workplaceId));
    query.bindValue(QStringLiteral(":account_type"), int(accountType));
    query.bindValue(QStringLiteral(":range_id"), range);
    if (!query.exec()) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "failed to execute query." << query.lastError().text();
        return nothing;
    }
    if (!query.next()) {
        qCDebug(lcDatabase) << Q_FUNC_INFO << "no saved report found";
        return nothing;
    }
    const QDateTime updated = storedTime(query.value(0).toString());
    // Data that does not parse as a JSON object gives an empty object, which is still returned
    // while it is fresh.
    const QJsonObject report = QJsonDocument::fromJson(query.value(1).toString().toUtf8()).object();
    // The read is finished before deleteReport runs a delete on the same database.
    query.finish();

    // A time that cannot be read, or one in the future, gives no age to trust.
    const qint64 elapsed = updated.isValid() ? updated.secsTo(nowUtc) : -1;
    // Example: a report saved at 12:00:00 and loaded at 12:00:30 is 30 seconds old, and it is kept
    // while 30 is within the lifetime.
    if (elapsed >= 0 && elapsed <= reportLifetimeSeconds)
        return {report, updated};
    qCDebug(lcDatabase) << Q_FUNC_INFO << "report is outdated, removing it - " << elapsed << "of"
                        << reportLifetimeSeconds << "seconds elapsed";
    // deleteReport takes no account type, so it removes this workplace and range's report for
    // every account type.
    deleteReport(workplaceId, range);
    return nothing;
}

void DatabaseQueries::deleteReport(const QString &workplaceId, int range) const
{
    QSqlQuery query = getQuery();
    if (!query.prepare(QStringLiteral(
            "delete from reports_cache where workplace_id = :workplace_id and range_id = :range_id"))) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "failed to prepare query." << query.lastError().text();
        return;
    }
    query.bindValue(QStringLiteral(":workplace_id"), reportKey(workplaceId));
    query.bindValue(QStringLiteral(":range_id"), range);
    if (!query.exec())
        qCWarning(lcDatabase) << Q_FUNC_INFO << "failed to execute query." << query.lastError().text();
}
