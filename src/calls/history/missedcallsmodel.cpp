/*
 * Keeps only the grouped-history rows whose event-kind role holds CallEvent::Missed.
 */
#include "missedcallsmodel.h"

#include "aggregatehistorymodelbase.h"
#include "callevent.h"

MissedCallsModel::MissedCallsModel(QObject *parent)
    : SearchModelBase(QString(), parent)
{ }

bool MissedCallsModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QVariant kind =
        sourceModel()->index(sourceRow, 0, sourceParent).data(AggregateHistoryModelBase::RoleEventKind);
    // A row without the role gives an invalid variant and is left out rather than being read as
    // kind 0.
    return kind.isValid() && kind.toInt() == CallEvent::Missed;
}
