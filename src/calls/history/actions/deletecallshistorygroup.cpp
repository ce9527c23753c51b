/*
 * Finds, in the grouped calls model, the group that holds the given call, and passes that listed
 * group object to the history manager's group deletion.
 */
#include "deletecallshistorygroup.h"

#include "aggregatecallsmodel.h"
#include "historymanager.h"
#include "interactor.h"

namespace Interactor::Action {

IA_DeleteCallsHistoryGroup::IA_DeleteCallsHistoryGroup(qint64 eventId)
    : m_eventId(eventId)
{ }

void IA_DeleteCallsHistoryGroup::runWithInteractor(QPointer<Interactor> &interactor)
{
    HistoryManager &history = interactor->historyManager();
    const QSharedPointer<const AggregateHistoryEvent> group =
        history.aggregateCallsModel()->groupOfEvent(m_eventId);
    // A null group means no row holds the id, so nothing is deleted.
    if (group)
        history.deleteEventsFromHistory(QList<QSharedPointer<const AggregateHistoryEvent>> {group});
}

} // namespace Interactor::Action
