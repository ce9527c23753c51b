#pragma once

#include "historyevent.h"

#include <QList>
#include <QSet>

// The seen flags the user set while reads of the history were on their
// way. The database runs its commands in order, so a read posted before a
// change reads the flags as they were: its events are brought up to date
// before anyone shows them, or calls the user has looked at come back
// counted as new.
class SeenWhileLoading
{
public:
    // What a read posted now has already seen.
    qsizetype mark() const { return m_changes.size(); }
    void allCallsSeen();
    void eventsSeen(const QSet<qint64> &eventIds, bool seen);
    // Applies the changes made after mark to the events of a read posted at
    // mark; they are nobody else's yet.
    void applySince(qsizetype mark, const HistoryEventPtrList_t &events) const;
    // The reads posted so far are dropped: nothing is left to bring up to date.
    void clear() { m_changes.clear(); }

private:
    struct Change
    {
        // Every call of the account, or the events named.
        bool allCalls = false;
        QSet<qint64> eventIds;
        bool seen = true;
    };
    QList<Change> m_changes;
};
