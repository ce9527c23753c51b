/*
 * Keeps only history rows whose event kind is CallEvent::Dialed and drops rows with no kind at
 * all. lastNumber reads proxy row 0, so it follows the source's order, since nothing here sorts.
 */
#include "dialedcallsmodel.h"

#include "callevent.h"
#include "historymodel.h"

DialedCallsModel::DialedCallsModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{ }

QString DialedCallsModel::lastNumber() const
{
    if (rowCount() == 0)
        return {};
    return index(0, 0).data(HistoryModel::ContactNumberRole).toString();
}

bool DialedCallsModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QVariant kind =
        sourceModel()->index(sourceRow, 0, sourceParent).data(HistoryModel::CallEventKindRole);
    return kind.isValid() && kind.toInt() == CallEvent::Dialed;
}
