/*
 * Reads one page of an account's history from a position. For a page from the top it first emits
 * the maximum event id, then it emits the page with its end position.
 */
#include "dbc_historypageloader.h"

#include "databasequeries.h"

#include <QCoreApplication>

DBC_HistoryPageLoader::DBC_HistoryPageLoader(int accountId, int limit, const HistoryReadPosition &after)
    : m_accountId(accountId)
    , m_limit(limit)
    , m_after(after)
{ }

DBC_HistoryPageLoader::~DBC_HistoryPageLoader() = default;

void DBC_HistoryPageLoader::run()
{
    if (m_accountId < 0) {
        // A negative account id answers at once with no events, the unchanged position and
        // complete set to true.
        emit pageLoaded({}, m_after, true);
        return;
    }
    const DatabaseQueries queries;
    if (!m_after.started)
        emit maxEventIdLoaded(int(queries.getMaxEventId()));
    // getHistoryPage fills in this copy, so m_after keeps the starting position, and the copy's
    // reachedEnd gives the complete flag.
    HistoryReadPosition end = m_after;
    const HistoryEventPtrList_t events = queries.getHistoryPage(m_accountId, m_limit, end);
    QThread *mainThread = QCoreApplication::instance() ? QCoreApplication::instance()->thread() : nullptr;
    if (mainThread) {
        for (const HistoryEventPtr_t &event : events)
            event->moveToThread(mainThread);
    }
    emit pageLoaded(events, end, end.reachedEnd);
}
