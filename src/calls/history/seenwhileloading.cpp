/*
 * Logs seen-flag changes in order, so a read can replay onto its events the changes made after it
 * was posted.
 */
#include "seenwhileloading.h"

void SeenWhileLoading::allCallsSeen()
{
    m_changes.append({true, {}, true});
}

void SeenWhileLoading::eventsSeen(const QSet<qint64> &eventIds, bool seen)
{
    // An empty set would change nothing, so it is not logged.
    if (!eventIds.isEmpty())
        m_changes.append({false, eventIds, seen});
}

void SeenWhileLoading::applySince(qsizetype mark, const HistoryEventPtrList_t &events) const
{
    // A negative mark counts as zero. The changes replay in log order, so for any one event the
    // latest change wins.
    for (qsizetype n = qMax<qsizetype>(mark, 0); n < m_changes.size(); ++n) {
        const Change &change = m_changes.at(n);
        for (const HistoryEventPtr_t &event : events) {
            if (!event)
                continue;
            if (change.allCalls ? event->kind() == HistoryEvent::Calls
                                : change.eventIds.contains(event->id()))
                event->setSeen(change.seen);
        }
    }
}
