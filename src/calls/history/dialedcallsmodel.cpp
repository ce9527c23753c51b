/*
 * Filters a grouped history source to the rows whose event kind role is the dialed call kind, and
 * reads the phone of the first row left.
 */
#include "dialedcallsmodel.h"

#include "aggregatehistorymodelbase.h"
#include "callevent.h"

DialedCallsModel::DialedCallsModel(QObject *parent)
    : SearchModelBase(QString(), parent)
{ }

QString DialedCallsModel::lastNumber() const
{
    // Guards both cases, so index(0, 0) is only read when a source and a row exist.
    if (!sourceModel() || rowCount() == 0)
        return {};
    return index(0, 0).data(AggregateHistoryModelBase::RolePhone).toString();
}

bool DialedCallsModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QVariant kind =
        sourceModel()->index(sourceRow, 0, sourceParent).data(AggregateHistoryModelBase::RoleEventKind);
    return kind.isValid() && kind.toInt() == CallEvent::Dialed;
}
