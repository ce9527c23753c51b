/*
 * Groups history events that share one number, newest first: the constructor's master sits at the
 * back of m_events and each event admitted later is prepended at the front.
 */
#include "aggregatehistoryevent.h"

AggregateHistoryEvent::AggregateHistoryEvent(HistoryEventConstPtr_t master, QObject *parent)
    : QObject(parent)
{
    Q_ASSERT(master);
    m_events.append(std::move(master));
}

bool AggregateHistoryEvent::appendIfPossible(HistoryEventConstPtr_t event)
{
    const HistoryEventConstPtr_t master = getMasterEvent();
    if (!event || !master)
        return false;
    // Only the number is compared; order and duplicates are not checked, so the same event can be
    // admitted twice.
    if (master->number() != event->number())
        return false;
    m_events.prepend(std::move(event));
    return true;
}

HistoryEventConstPtr_t AggregateHistoryEvent::getMasterEvent() const
{
    return m_events.isEmpty() ? HistoryEventConstPtr_t() : m_events.last();
}

HistoryEventConstPtr_t AggregateHistoryEvent::getLastEvent() const
{
    return m_events.isEmpty() ? HistoryEventConstPtr_t() : m_events.first();
}

bool AggregateHistoryEvent::deleteEvent(int id)
{
    // The id is widened to qint64 to compare with event ids; only the first match goes, and
    // removing the master makes the next older event the master.
    const qint64 wanted = id;
    for (qsizetype i = 0; i < m_events.size(); ++i) {
        if (m_events.at(i) && m_events.at(i)->id() == wanted) {
            m_events.removeAt(i);
            return true;
        }
    }
    return false;
}
