#pragma once

#include <QSortFilterProxyModel>

#include <functional>

// A part of a flat list model, chosen and ordered by conditions fixed at
// construction, so a screen needs no proxy class of its own per sub-list. An
// empty condition leaves the standard filter or comparison in charge. Rows
// are filtered again whenever the source changes (dynamic filtering).
class SortFilterProxyModelByCondition : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using FilterCondition = std::function<bool(const QModelIndex &sourceIndex)>;
    using LessThanCondition = std::function<bool(const QModelIndex &left, const QModelIndex &right)>;

    // The conditions are in place before the source is set, so the first
    // filtering already uses them. The source may be null and set later.
    SortFilterProxyModelByCondition(QAbstractItemModel *source, FilterCondition filter, QObject *parent);
    SortFilterProxyModelByCondition(QAbstractItemModel *source, LessThanCondition lessThan, QObject *parent);
    SortFilterProxyModelByCondition(QAbstractItemModel *source, FilterCondition filter,
                                    LessThanCondition lessThan, QObject *parent);
    ~SortFilterProxyModelByCondition() override;

protected:
    // The condition sees the source row's index in column 0 under the root:
    // the proxy serves flat lists.
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    FilterCondition m_filter;
    LessThanCondition m_lessThan;
};
