/*
 * Loads an account's history above an event id: it first emits the largest event id, then moves
 * each event to the application's thread and hands over the list.
 */
#include "dbc_historyloader.h"

#include "databasequeries.h"

#include <QCoreApplication>

DBC_HistoryLoader::DBC_HistoryLoader(int accountId, int lowerEventId)
    : m_accountId(accountId)
    , m_lowerEventId(lowerEventId)
{ }

DBC_HistoryLoader::~DBC_HistoryLoader() = default;

void DBC_HistoryLoader::run()
{
    // A negative account id answers with an empty list and emits no maximum id.
    if (m_accountId < 0) {
        emit reloaded({});
        return;
    }
    const DatabaseQueries queries;
    emit maxEventIdLoaded(int(queries.getMaxEventId()));
    const HistoryEventPtrList_t events = queries.getHistory(m_accountId, m_lowerEventId);
    // Without an application object the events stay in the thread that ran the command.
    QThread *mainThread = QCoreApplication::instance() ? QCoreApplication::instance()->thread() : nullptr;
    if (mainThread) {
        for (const HistoryEventPtr_t &event : events)
            event->moveToThread(mainThread);
    }
    emit reloaded(events);
}
