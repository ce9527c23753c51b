/*
 * Clones the event at construction and stores the clone for an account, emitting the stored id
 * only when it is positive.
 */
#include "dbc_historyinserter.h"

#include "databasequeries.h"

DBC_HistoryInserter::DBC_HistoryInserter(QSharedPointer<const HistoryEvent> event, int accountId)
    : m_event(event ? event->createClone() : nullptr)
    , m_accountId(accountId)
{ }

DBC_HistoryInserter::~DBC_HistoryInserter() = default;

void DBC_HistoryInserter::run()
{
    // A null event or a negative account id stores nothing and emits nothing.
    if (!m_event || m_accountId < 0)
        return;
    const qint64 id = DatabaseQueries().addHistoryEvent(m_event, m_accountId);
    if (id > 0)
        emit stored(id);
}
