#pragma once

#include <QSortFilterProxyModel>

#include <functional>

// A sort-filter proxy with one filter condition and one less-than condition,
// both fixed at construction. A filter condition replaces the standard filter
// (the filter expression is not consulted then); it sees flat list rows, under
// the root. An empty condition leaves the standard behaviour in place. Sorting
// starts when the owner calls sort().
class SortFilterProxyModelByCondition : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using FilterCondition = std::function<bool(const QModelIndex &sourceIndex)>;
    using LessThanCondition = std::function<bool(const QModelIndex &left, const QModelIndex &right)>;

    // Each sets its conditions first and then the source, when one is given,
    // so the first filtering already follows them.
    SortFilterProxyModelByCondition(QAbstractItemModel *source, FilterCondition filter,
                                    QObject *parent = nullptr);
    SortFilterProxyModelByCondition(QAbstractItemModel *source, LessThanCondition lessThan,
                                    QObject *parent = nullptr);
    SortFilterProxyModelByCondition(QAbstractItemModel *source, FilterCondition filter,
                                    LessThanCondition lessThan, QObject *parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // In this order, so the less-than condition goes first.
    const FilterCondition m_filter;
    const LessThanCondition m_lessThan;
};
