#pragma once

#include <QSortFilterProxyModel>

// The lines of a bundle other than its prices: what the bundle includes.
class ValuesOfBundleModelWhithoutPrice : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ValuesOfBundleModelWhithoutPrice(QObject *parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
