#pragma once

#include <QMetaType>
#include <QVariant>

// Where a read of one account's calls in pages goes on: the last call read,
// by the two columns the list is ordered on. The time is kept as stored (a
// null for a row without one), so that the next page starts exactly after
// it whatever the row holds.
struct HistoryReadPosition
{
    bool started = false;
    QVariant time;
    qint64 eventId = 0;
    // No call was left after the last page read.
    bool reachedEnd = false;
};
Q_DECLARE_METATYPE(HistoryReadPosition)
