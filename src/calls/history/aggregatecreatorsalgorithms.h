#pragma once

#include "aggregatehistoryevent.h"

#include <QList>
#include <QSharedPointer>

namespace AggregateCreatorsAlgorithms {

// What a group builder did with an event.
struct CreatorResult
{
    enum Action {
        NotAdded = 0,
        AddedAsNewGroup = 1,
        AddedToGroup = 2,
        GroupMoved = 3,
    };
    int action = NotAdded;
    int row = 0;
    int destinationRow = 0;
};

// Decides which group, newest first in the list, an event joins.
class CreatorIface
{
public:
    virtual ~CreatorIface() = default;
    virtual CreatorResult add2AggregateList(QList<QSharedPointer<AggregateHistoryEvent>> &groups,
                                            const QSharedPointer<const HistoryEvent> &event) = 0;
};

// Calls only. A call joins the newest group when it is with the group's
// party (the number the group began with, in any of its writings); otherwise
// it starts a new group on top. Older groups are never joined, so a group is
// a run of consecutive calls with one party, whatever their kinds and
// however far apart in time. Never reports a move.
class CallsCreator : public CreatorIface
{
public:
    CreatorResult add2AggregateList(QList<QSharedPointer<AggregateHistoryEvent>> &groups,
                                    const QSharedPointer<const HistoryEvent> &event) override;
};

} // namespace AggregateCreatorsAlgorithms
