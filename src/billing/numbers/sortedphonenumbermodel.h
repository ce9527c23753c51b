#pragma once

#include <QSortFilterProxyModel>

// Service numbers by status (Adding, Active, Reserved, Blocked, Deleted),
// then by the cost as shown, then by the number text. Finds its roles by
// name in the source model; sorts again whenever the source changes.
class SortedPhoneNumberModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit SortedPhoneNumberModel(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *sourceModel) override;

protected:
    // Whether left comes after right: the proxy sorts in descending order.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    int m_statusRole = -1;
    int m_costRole = -1;
    int m_numberRole = -1;
};
