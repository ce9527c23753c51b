/*
 * Reads and writes one account's event history in SQLite: each event is a row of events_history,
 * and a call adds a detail row in calls_history under the same event_id. Readers build their
 * statement with historyQueriesStatement and turn its rows into CallEvent objects with
 * historyQueriesReadCalls, which skips repeated detail rows and records where the read stopped.
 * getHistoryPage takes that stop point back as a HistoryReadPosition, so a caller paging through
 * the list passes the same position object to each call. addHistoryEvent stores the event row and
 * its call details in one transaction, and the remaining methods update or delete events_history
 * rows directly.
 */
#include "callevent.h"
#include "databaselog.h"
#include "databasequeries.h"
#include "databaseutility.h"

#include <QSqlError>

namespace {

// One account's calls with their details, in the list's order. Through the
// history's indexes no sort is needed; without them (an index that could not
// be created) SQLite joins through an index of its own. A file may hold two
// detail rows for one event (the table has no key): its rows come one after
// the other, and the first is taken.
QString historyQueriesStatement(const QString &condition, bool limited)
{
    // %1 becomes " and " plus the condition, or nothing when the condition is empty, and %2 adds
    // the limit. For example, getHistory's condition gives "...:calls and e.event_id>:lower_id
    // order by ...". Sorting on time and then id gives every row one fixed place, so a page can
    // resume right after the last row read.
    return QStringLiteral("select e.event_id, e.event_time, e.contact_phone, e.event_seen, c.event_kind, "
                          "c.duration, c.dtmf, c.record_filename from events_history e join calls_history c "
                          "on c.event_id = e.event_id "
                          "where e.account_id=:account_id and e.event_kind=:calls%1 "
                          "order by e.event_time desc, e.event_id desc%2")
        .arg(condition.isEmpty() ? QString() : QStringLiteral(" and ") + condition,
             limited ? QStringLiteral(" limit :limit") : QString());
}

// Runs the prepared statement and builds a call of each event; the
// position, when given, ends at the last row, and the number of rows read
// (duplicates too) is returned through rows.
HistoryEventPtrList_t historyQueriesReadCalls(QSqlQuery &query, int accountId, const char *caller,
                                              HistoryReadPosition *position = nullptr, int *rows = nullptr)
{
    // On a failed query the list stays empty and neither position nor rows is touched.
    HistoryEventPtrList_t result;
    query.bindValue(QStringLiteral(":account_id"), accountId);
    query.bindValue(QStringLiteral(":calls"), int(HistoryEvent::Calls));
    // The rows are read once, in order, so Qt need not keep earlier rows.
    query.setForwardOnly(true);
    if (!query.exec()) {
        qCDebug(lcDatabase) << caller << query.lastError();
        return result;
    }
    QVariant lastTime;
    qint64 lastId = 0;
    int read = 0;
    while (query.next()) {
        const qint64 id = query.value(0).toLongLong();
        // The read > 0 test keeps the first row from being compared with the starting lastId of 0.
        // Example: ids 9, 9, 7 give read 3 and two events, 9 and 7.
        const bool again = read > 0 && id == lastId;
        ++read;
        lastId = id;
        // lastTime and lastId are taken from duplicates too, so the position ends on the very last
        // row SQL returned.
        lastTime = query.value(1);
        if (again)
            continue;
        QDateTime time;
        // Times are stored as whole seconds since the epoch, as addHistoryEvent writes them.
        time.setSecsSinceEpoch(lastTime.toLongLong());
        // The values are read by column index in the statement's select order, so the two must
        // change together.
        result.append(HistoryEventPtr_t(new CallEvent(
            id, time, PhoneNumberString(query.value(2).toString()), query.value(3).toBool(),
            static_cast<CallEvent::CallKind>(query.value(4).toInt()), query.value(5).toLongLong(),
            query.value(6).toString(), query.value(7).toString(), nullptr)));
    }
    // An empty read leaves the position unchanged, so asking again resumes from the same place.
    if (position && read > 0) {
        position->started = true;
        position->time = lastTime;
        position->eventId = lastId;
    }
    if (rows)
        *rows = read;
    return result;
}

} // namespace

// Returns every call of the account with an id above lowerEventId, newest first, with no limit and
// no position.
HistoryEventPtrList_t DatabaseQueries::getHistory(int accountId, int lowerEventId) const
{
    QSqlQuery query = getQuery();
    query.prepare(historyQueriesStatement(QStringLiteral("e.event_id>:lower_id"), false));
    query.bindValue(QStringLiteral(":lower_id"), lowerEventId);
    return historyQueriesReadCalls(query, accountId, Q_FUNC_INFO);
}

HistoryEventPtrList_t DatabaseQueries::getHistoryPage(int accountId, int limit,
                                                      HistoryReadPosition &position) const
{
    // After the position in the list's order; rows without a time come last.
    QString after;
    // When no position has started, the condition stays empty and the first page is read. Example:
    // a position at time 100, id 5 gives rows before time 100, the time-less rows, and rows at
    // time 100 with an id below 5.
    if (position.started && position.time.isNull())
        after = QStringLiteral("e.event_time is null and e.event_id<:after_id");
    else if (position.started)
        after = QStringLiteral("(e.event_time<:after_time or e.event_time is null or "
                               "(e.event_time=:same_time and e.event_id<:after_id))");
    QSqlQuery query = getQuery();
    query.prepare(historyQueriesStatement(after, true));
    if (position.started) {
        query.bindValue(QStringLiteral(":after_id"), position.eventId);
        if (!position.time.isNull()) {
            // The same time is bound under two names because the condition uses it twice.
            query.bindValue(QStringLiteral(":after_time"), position.time);
            query.bindValue(QStringLiteral(":same_time"), position.time);
        }
    }
    // SQLite reads a negative limit as no limit, so any negative value is passed as -1.
    query.bindValue(QStringLiteral(":limit"), limit < 0 ? -1 : limit);
    int rows = 0;
    HistoryEventPtrList_t events = historyQueriesReadCalls(query, accountId, Q_FUNC_INFO, &position, &rows);
    // rows counts duplicate detail rows, so it is compared with the SQL limit rather than with the
    // number of events. Example: limit 20 and 20 rows with one duplicate return 19 events and
    // leave reachedEnd false.
    position.reachedEnd = limit < 0 || rows < limit;
    return events;
}

// Fills the out parameters from the first detail row returned for the event; on a failed query or
// no row it returns false and leaves them unchanged.
bool DatabaseQueries::getCallExtData(int eventId, int &callKind, qint64 &durationSeconds, QString &dtmf,
                                     QString &recordFileName) const
{
    QSqlQuery query = getQuery();
    query.prepare(QStringLiteral(
        "select event_kind, duration, dtmf, record_filename from calls_history where event_id=:id"));
    query.bindValue(QStringLiteral(":id"), eventId);
    if (!query.exec()) {
        qCDebug(lcDatabase) << Q_FUNC_INFO << query.lastError();
        return false;
    }
    if (!query.next())
        return false;
    callKind = query.value(0).toInt();
    durationSeconds = query.value(1).toLongLong();
    dtmf = query.value(2).toString();
    recordFileName = query.value(3).toString();
    return true;
}

// Gives -1 when the query fails; an empty table gives a null maximum, which reads as 0.
qint64 DatabaseQueries::getMaxEventId() const
{
    QSqlQuery query = getQuery();
    if (!query.exec(QStringLiteral("select max(event_id) from events_history")) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

// Returns the stored event id, or 0 for a null event or any failure.
qint64 DatabaseQueries::addHistoryEvent(HistoryEventConstPtr_t event, int accountId) const
{
    if (!event)
        return 0;
    QSqlDatabase database = getDatabase();
    // Both rows of a call or neither: a half-stored call would never load.
    if (!database.transaction()) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "Begin transaction error:" << database.lastError();
        return 0;
    }
    QSqlQuery query = getQuery();
    query.prepare(QStringLiteral("insert into events_history (event_id, event_time, event_kind, "
                                 "contact_phone, event_seen, account_id) "
                                 "values (:id, :time, :kind, :contact_phone, :seen, :account_id)"));
    // Without an id of its own the event gets the next rowid from SQLite, in
    // the same statement: two events stored close together never share one.
    query.bindValue(QStringLiteral(":id"), event->id() > 0 ? QVariant(event->id()) : QVariant());
    // Milliseconds are dropped, since the time is stored in whole seconds.
    query.bindValue(QStringLiteral(":time"), event->time().toSecsSinceEpoch());
    query.bindValue(QStringLiteral(":kind"), int(event->kind()));
    query.bindValue(QStringLiteral(":contact_phone"), QString(event->number()));
    query.bindValue(QStringLiteral(":seen"), event->isSeen() ? 1 : 0);
    query.bindValue(QStringLiteral(":account_id"), accountId);
    qint64 id = 0;
    bool stored = query.exec();
    if (!stored) {
        // The call is lost from the history: say so where it can be found.
        qCWarning(lcDatabase) << Q_FUNC_INFO << query.lastError().text();
    } else {
        // The rowid is either the event's own id or the one SQLite chose, and the details row is
        // keyed by it.
        id = query.lastInsertId().toLongLong();
        // Only a Calls event that really is a CallEvent gets a details row; other events store the
        // event row alone.
        const auto *call =
            event->kind() == HistoryEvent::Calls ? qobject_cast<const CallEvent *>(event.data()) : nullptr;
        if (call)
            stored = addCallExtData(id, call->callKind(), call->durationSeconds(), call->dtmf(),
                                    call->recordFileName());
    }
    if (stored && DatabaseUtility::commitOrRollBack(database, Q_FUNC_INFO))
        return id;
    // When the commit step itself fails, the method returns 0 here without a second rollback.
    if (!stored && !database.rollback())
        qCWarning(lcDatabase) << Q_FUNC_INFO << "Rollback error:" << database.lastError();
    return 0;
}

// Inserts one details row. When called from addHistoryEvent it runs inside that transaction, so a
// false result rolls back the event row as well.
bool DatabaseQueries::addCallExtData(qint64 eventId, int callKind, qint64 durationSeconds,
                                     const QString &dtmf, const QString &recordFileName) const
{
    QSqlQuery query = getQuery();
    query.prepare(QStringLiteral("insert into calls_history (event_id, event_kind, duration, dtmf, "
                                 "record_filename) values (:id, :kind, :duration, :dtmf, :record_filename)"));
    query.bindValue(QStringLiteral(":id"), eventId);
    query.bindValue(QStringLiteral(":kind"), callKind);
    query.bindValue(QStringLiteral(":duration"), durationSeconds);
    query.bindValue(QStringLiteral(":dtmf"), dtmf);
    query.bindValue(QStringLiteral(":record_filename"), recordFileName);
    if (query.exec())
        return true;
    qCWarning(lcDatabase) << Q_FUNC_INFO << query.lastError().text();
    return false;
}

void DatabaseQueries::removeHistoryEvent(int eventId) const
{
    // The integer values are formatted straight into the SQL text, so they need no quoting.
    execQuery(QStringLiteral("delete from events_history where event_id=%1").arg(eventId));
}

void DatabaseQueries::setSeenHistoryEvent(int eventId, bool seen) const
{
    execQuery(QStringLiteral("update events_history set event_seen=%1 where event_id=%2")
                  .arg(seen ? 1 : 0)
                  .arg(eventId));
}

void DatabaseQueries::setSeenHistoryEventsByKind(HistoryEvent::EventKind kind, bool seen, int accountId) const
{
    // Changes every event of that kind for the account in a single statement.
    execQuery(QStringLiteral("update events_history set event_seen=%1 where event_kind=%2 and account_id=%3")
                  .arg(seen ? 1 : 0)
                  .arg(int(kind))
                  .arg(accountId));
}

void DatabaseQueries::removeHistoryByKind(HistoryEvent::EventKind kind, int accountId) const
{
    execQuery(QStringLiteral("delete from events_history where events_history.account_id=%1 and "
                             "events_history.event_kind=%2")
                  .arg(accountId)
                  .arg(int(kind)));
}
