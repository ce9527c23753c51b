#pragma once

#include <QSortFilterProxyModel>

#include <forward_list>
#include <functional>

// A sort-filter proxy whose row filter and row order its owner extends at run
// time with predicates, instead of a subclass for every filter.
//
// A row is shown only when every row predicate and the standard filter accept
// it; the first predicate that rejects it ends the test. Left sorts before
// right only when every less-than predicate and the standard comparison agree;
// each predicate is a veto. Predicates added last run first.
//
// Installing predicates neither refilters nor resorts: install them before the
// source is set, or invalidate afterwards. Lives in its creator's thread, like
// its source; no lock.
class ChainSortFilterProxyModelBase : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using RowPredicate = std::function<bool(const QModelIndex &sourceIndex)>;
    using LessThanPredicate = std::function<bool(const QModelIndex &left, const QModelIndex &right)>;
    using RowPredicates = std::forward_list<RowPredicate>;

    explicit ChainSortFilterProxyModelBase(QObject *parent = nullptr);

    void addFilterChain(RowPredicate &&predicate);
    // Replaces the whole filter chain; the first element is tested first.
    void setFilterChains(RowPredicates predicates);
    // Drops every row predicate; the sort chain stays.
    void clearChain();
    void addSortChain(LessThanPredicate &&predicate);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // Declared in this order so that the sort chain goes first, then the
    // filter chain, then the proxy itself.
    RowPredicates m_filterChain;
    std::forward_list<LessThanPredicate> m_sortChain;
};
