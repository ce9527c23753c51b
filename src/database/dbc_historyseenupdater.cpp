/*
 * Marks history events seen, either every event of a kind for an account or given events with the
 * chosen flag. Two or more given ids share one transaction.
 */
#include "dbc_historyseenupdater.h"

#include "databasequeries.h"
#include "databaseutility.h"

DBC_HistorySeenUpdater::DBC_HistorySeenUpdater(HistoryEvent::EventKind kind, int accountId)
    : m_byKind(true)
    , m_kind(kind)
    , m_accountId(accountId)
{ }

DBC_HistorySeenUpdater::DBC_HistorySeenUpdater(const QList<QSharedPointer<const HistoryEvent>> &events,
                                               bool seen)
    : m_byKind(false)
    , m_seen(seen)
{
    // Null events are skipped, and each id is cast to int.
    for (const auto &event : events) {
        if (event)
            m_eventIds.append(int(event->id()));
    }
}

DBC_HistorySeenUpdater::~DBC_HistorySeenUpdater() = default;

void DBC_HistorySeenUpdater::run()
{
    const DatabaseQueries queries;
    if (m_byKind) {
        // A negative account id updates nothing, and the kind path always passes true.
        if (m_accountId >= 0)
            queries.setSeenHistoryEventsByKind(m_kind, true, m_accountId);
        return;
    }
    // One lambda serves both the single and the batched path, so both run the same updates; it
    // returns true whatever each update did.
    const auto updateAll = [&] {
        for (int id : std::as_const(m_eventIds))
            queries.setSeenHistoryEvent(id, m_seen);
        return true;
    };
    if (m_eventIds.size() < 2)
        updateAll();
    else
        DatabaseUtility::runInTransaction(Q_FUNC_INFO, updateAll);
}
