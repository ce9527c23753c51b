/*
 * Groups calls into runs with one party. CallsCreator is the rule AggregateHistoryModelBase feeds
 * its events through, oldest first, so that the newest group sits at the top of the list.
 */
#include "aggregatecreatorsalgorithms.h"

namespace AggregateCreatorsAlgorithms {

CreatorResult CallsCreator::add2AggregateList(QList<QSharedPointer<AggregateHistoryEvent>> &groups,
                                              const QSharedPointer<const HistoryEvent> &event)
{
    CreatorResult result;
    // Null events and events of other kinds leave the list as it is and report NotAdded.
    if (!event || event->kind() != HistoryEvent::Calls)
        return result;
    if (!groups.isEmpty()) {
        const QSharedPointer<AggregateHistoryEvent> &newest = groups.first();
        // Only the top group is offered the event; appendIfPossible decides whether the party
        // matches.
        if (newest && newest->appendIfPossible(event)) {
            result.action = CreatorResult::AddedToGroup;
            return result;
        }
    }
    // row stays 0 in every result, since a new group always goes on top and only the top group is
    // joined.
    groups.prepend(QSharedPointer<AggregateHistoryEvent>(new AggregateHistoryEvent(event, nullptr)));
    result.action = CreatorResult::AddedAsNewGroup;
    return result;
}

} // namespace AggregateCreatorsAlgorithms
