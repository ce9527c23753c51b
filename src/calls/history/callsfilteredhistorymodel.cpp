/*
 * Keeps only the source rows whose event kind, read through the flat history's kind role, equals
 * the calls kind; a row with no kind value is rejected.
 */
#include "callsfilteredhistorymodel.h"

#include "historyevent.h"
#include "historymodel.h"

CallsFilteredHistoryModel::CallsFilteredHistoryModel(QAbstractItemModel *source, QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setSourceModel(source);
}

bool CallsFilteredHistoryModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    const QVariant kind = row.data(HistoryModel::EventKindRole);
    return kind.isValid() && kind.toInt() == HistoryEvent::Calls;
}
