/*
 * Deletes history events either by kind for one account or by a list of event ids, gathered from
 * aggregate rows or given directly. run() picks the path by m_byKind; the kind path always opens
 * one transaction, and the id path opens one only for two or more ids.
 */
#include "dbc_historyremover.h"

#include "databasequeries.h"
#include "databaseutility.h"

DBC_HistoryRemover::DBC_HistoryRemover(HistoryEvent::EventKind kind, int accountId)
    : m_byKind(true)
    , m_kind(kind)
    , m_accountId(accountId)
{ }

DBC_HistoryRemover::DBC_HistoryRemover(const QList<QSharedPointer<const AggregateHistoryEvent>> &rows)
    : m_byKind(false)
{
    // Null rows and null events inside a row are skipped, and each id is cast to int.
    for (const auto &row : rows) {
        if (!row)
            continue;
        const auto events = row->getEvents();
        for (const auto &event : events) {
            if (event)
                m_eventIds.append(int(event->id()));
        }
    }
}

DBC_HistoryRemover::DBC_HistoryRemover(const QList<int> &eventIds)
    : m_byKind(false)
    , m_eventIds(eventIds)
{ }

DBC_HistoryRemover::~DBC_HistoryRemover() = default;

void DBC_HistoryRemover::run()
{
    if (m_byKind)
        removeByKind();
    else
        removeByIds();
}

void DBC_HistoryRemover::removeByKind()
{
    // A negative account id deletes nothing.
    if (m_accountId < 0)
        return;
    DatabaseUtility::runInTransaction(Q_FUNC_INFO, [this] {
        // The lambda reports success whatever the delete did.
        DatabaseQueries().removeHistoryByKind(m_kind, m_accountId);
        return true;
    });
}

void DBC_HistoryRemover::removeByIds()
{
    const DatabaseQueries queries;
    // Zero or one id gets no transaction: an empty list deletes nothing and a single id is one
    // statement.
    if (m_eventIds.size() < 2) {
        for (int id : std::as_const(m_eventIds))
            queries.removeHistoryEvent(id);
        return;
    }
    // A failing delete is logged and does not stop the others.
    DatabaseUtility::runInTransaction(Q_FUNC_INFO, [&] {
        for (int id : std::as_const(m_eventIds))
            queries.removeHistoryEvent(id);
        return true;
    });
}
