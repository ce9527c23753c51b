#pragma once

#include <QSortFilterProxyModel>

// The calls of the flat history, without messages. Lives in the thread of its
// source and reads it through the source's locked operations.
class CallsFilteredHistoryModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    CallsFilteredHistoryModel(QAbstractItemModel *source, QObject *parent);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
