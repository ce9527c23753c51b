/*
 * Runs the owner's predicates ahead of QSortFilterProxyModel's own filter and comparison. Because
 * the adders use push_front, the newest predicate is tested first.
 */
#include "chainsortfilterproxymodelbase.h"

ChainSortFilterProxyModelBase::ChainSortFilterProxyModelBase(QObject *parent)
    : QSortFilterProxyModel(parent)
{ }

void ChainSortFilterProxyModelBase::addFilterChain(RowPredicate &&predicate)
{
    m_filterChain.push_front(std::move(predicate));
}

void ChainSortFilterProxyModelBase::setFilterChains(RowPredicates predicates)
{
    m_filterChain = std::move(predicates);
}

void ChainSortFilterProxyModelBase::clearChain()
{
    m_filterChain.clear();
}

void ChainSortFilterProxyModelBase::addSortChain(LessThanPredicate &&predicate)
{
    m_sortChain.push_front(std::move(predicate));
}

bool ChainSortFilterProxyModelBase::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    // Without a source model, the predicates receive an invalid index and must cope with it.
    const QModelIndex sourceIndex = source ? source->index(sourceRow, 0, sourceParent) : QModelIndex();
    for (const RowPredicate &accepts : m_filterChain) {
        if (!accepts(sourceIndex))
            return false;
    }
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool ChainSortFilterProxyModelBase::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    for (const LessThanPredicate &less : m_sortChain) {
        // A true answer only permits the order, and the base comparison still decides. With an
        // empty chain, the order is the standard one.
        if (!less(left, right))
            return false;
    }
    return QSortFilterProxyModel::lessThan(left, right);
}
