#include "aggregatecreatorsalgorithms.h"

namespace AggregateCreatorsAlgorithms {

namespace {
bool sameDay(const HistoryEvent &left, const HistoryEvent &right)
{
    return left.time().toLocalTime().date() == right.time().toLocalTime().date();
}
} // namespace

CreatorResult CallsCreator::add2AggregateList(QList<QSharedPointer<AggregateHistoryEvent>> &groups,
                                              const QSharedPointer<const HistoryEvent> &event)
{
    CreatorResult result;
    if (!event || event->kind() != HistoryEvent::Calls)
        return result;
    if (!groups.isEmpty()) {
        const QSharedPointer<AggregateHistoryEvent> &newest = groups.first();
        const HistoryEventConstPtr_t last = newest ? newest->getLastEvent() : nullptr;
        if (last && sameDay(*last, *event) && newest->appendIfPossible(event)) {
            result.action = CreatorResult::AddedToGroup;
            return result;
        }
    }
    groups.prepend(QSharedPointer<AggregateHistoryEvent>(new AggregateHistoryEvent(event, nullptr)));
    result.action = CreatorResult::AddedAsNewGroup;
    return result;
}

} // namespace AggregateCreatorsAlgorithms
