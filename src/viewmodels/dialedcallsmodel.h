#pragma once

#include <QSortFilterProxyModel>

// The dialled calls of the local call history, newest first: the number pad
// recalls the first one.
class DialedCallsModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit DialedCallsModel(QObject *parent = nullptr);

    // The number of the newest dialled call; empty without one.
    QString lastNumber() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
